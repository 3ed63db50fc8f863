import type { FavoriteList, HistoryEntry } from './types';

/** The four keys under which the reader keeps its state between runs. */
export const storageKeys = {
  favorites: 'favorites',
  history: 'history',
  searchReference: 'searchReference',
  searchLyrics: 'searchLyrics',
} as const;

export const defaultFavorites: readonly number[] = [1, 4];
/** Bare ids, stamped with the time of loading like any migrated history. */
export const defaultHistoryIds: readonly number[] = [1, 3, 5];

/**
 * The web view's localStorage, looked up only when needed: merely touching
 * `window.localStorage` can throw when storage is disabled.
 */
function browserStorage(): Storage | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}

/**
 * The JSON value stored under `key`, whatever its type (`null` included), or `fallback`
 * when the key is missing, holds the empty string or text that is not JSON, or the
 * storage cannot be read.
 */
export function loadStored(key: string, fallback: unknown, storage: Storage | undefined = browserStorage()): unknown {
  if (!storage) return fallback;
  try {
    const text = storage.getItem(key) ?? '';
    return text === '' ? fallback : (JSON.parse(text) as unknown);
  } catch {
    return fallback;
  }
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * The history as stored, newest first. Bare ids (the old format, and the default) become
 * entries stamped with `now`; entries keep only `id` and `timestamp`; anything else is
 * dropped. A stored value that is not an array gives an empty history. Order, duplicates
 * and length are left as stored.
 */
export function loadHistory(now: number, storage: Storage | undefined = browserStorage()): HistoryEntry[] {
  const stored = loadStored(storageKeys.history, defaultHistoryIds, storage);
  if (!Array.isArray(stored)) return [];
  const entries: HistoryEntry[] = [];
  for (const element of stored as unknown[]) {
    if (typeof element === 'number') {
      entries.push({ id: element, timestamp: now });
    } else if (isRecord(element) && typeof element.id === 'number' && typeof element.timestamp === 'number') {
      entries.push({ id: element.id, timestamp: element.timestamp });
    }
  }
  return entries;
}

/**
 * The favourites as stored. An array is used as it stands, elements of any type included:
 * they match no hymn but are kept and written back. A stored value that is valid JSON but
 * not an array (null, a number, a string, an object) gives an empty list, as the history
 * does, so that the rest of the reader can always treat the favourites as a list.
 */
export function loadFavorites(storage: Storage | undefined = browserStorage()): FavoriteList {
  const stored = loadStored(storageKeys.favorites, defaultFavorites, storage);
  return Array.isArray(stored) ? (stored as unknown[]) : [];
}

/**
 * A search switch, on by default. A stored value other than a boolean counts by its truth
 * value: false, null, 0 and the empty string are off, everything else is on.
 */
export function loadSwitch(key: string, storage: Storage | undefined = browserStorage()): boolean {
  return Boolean(loadStored(key, true, storage));
}

/**
 * Stores `value` under `key` as compact JSON. A write the storage refuses (quota exceeded,
 * storage disabled) is dropped: the reader goes on with the value in memory.
 */
export function saveStored(key: string, value: unknown, storage: Storage | undefined = browserStorage()): void {
  if (!storage) return;
  try {
    storage.setItem(key, JSON.stringify(value));
  } catch {
    // The value stays in memory only; there is nobody to tell.
  }
}
