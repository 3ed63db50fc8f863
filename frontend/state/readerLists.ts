import type { FavoriteList, HistoryEntry } from './types';

/** How many openings the history keeps once a hymn has been opened. */
export const historyLimit = 8;

/**
 * The history after opening hymn `id` at time `now`: a fresh entry at the head, every
 * earlier entry for that hymn removed, cut to `historyLimit` entries.
 */
export function withOpened(history: readonly HistoryEntry[], id: number, now: number): HistoryEntry[] {
  const others = history.filter((entry) => entry.id !== id);
  return [{ id, timestamp: now }, ...others].slice(0, historyLimit);
}

/**
 * The favourites after toggling hymn `id`: every element equal to it (same value and
 * type) is removed, or, when there is none, the id is appended at the end.
 */
export function withToggledFavorite(favorites: FavoriteList, id: number): FavoriteList {
  return favorites.some((element) => element === id)
    ? favorites.filter((element) => element !== id)
    : [...favorites, id];
}
