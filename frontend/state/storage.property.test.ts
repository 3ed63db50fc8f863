import fc from 'fast-check';
import { afterEach, describe, expect, it } from 'vitest';
import { loadFavorites, loadHistory, loadStored, loadSwitch, saveStored, storageKeys } from './storage';
import { anyText, codeUnit, jsonNumber, jsonText } from './testing/arbitraries';
import { MemoryStorage } from './testing/memoryStorage';
import type { HistoryEntry } from './types';

const runs = { numRuns: 1000 };
const now = 1_700_000_000_000;
const defaultHistory: HistoryEntry[] = [1, 3, 5].map((id) => ({ id, timestamp: now }));
const keys = Object.values(storageKeys);

function isJson(text: string): boolean {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

/** A storage holding `text` under every key, or nothing under a key when `text` is null. */
function storageWith(text: string | null): MemoryStorage {
  return new MemoryStorage(text === null ? {} : Object.fromEntries(keys.map((key) => [key, text])));
}

/** What any of the loaders may be handed: missing, empty, JSON of any shape, or any text at all. */
const storedText = fc.oneof(fc.constant(null), fc.constant(''), jsonText, anyText);

/** Calls every loader on one storage; a throw from any of them fails the property. */
function loadAll(storage: Storage) {
  return {
    favorites: loadFavorites(storage),
    history: loadHistory(now, storage),
    searchReference: loadSwitch(storageKeys.searchReference, storage),
    searchLyrics: loadSwitch(storageKeys.searchLyrics, storage),
  };
}

describe('loading never throws and always gives the reader a usable shape', () => {
  it('for any stored text under every key', () => {
    fc.assert(
      fc.property(storedText, (text) => {
        const loaded = loadAll(storageWith(text));
        expect(Array.isArray(loaded.favorites)).toBe(true);
        expect(Array.isArray(loaded.history)).toBe(true);
        for (const entry of loaded.history) {
          expect(Object.keys(entry)).toEqual(['id', 'timestamp']);
          expect(typeof entry.id).toBe('number');
          expect(typeof entry.timestamp).toBe('number');
        }
        expect(typeof loaded.searchReference).toBe('boolean');
        expect(typeof loaded.searchLyrics).toBe('boolean');
      }),
      runs,
    );
  });

  it('gives every default when reading throws, whatever is stored, and writes nothing', () => {
    fc.assert(
      fc.property(storedText, (text) => {
        const storage = storageWith(text);
        const before = new Map(storage.items);
        storage.failReads = true;
        expect(loadAll(storage)).toEqual({ favorites: [1, 4], history: defaultHistory, searchReference: true, searchLyrics: true });
        expect(storage.items).toEqual(before);
      }),
      runs,
    );
  });
});

describe('loading when the storage itself cannot be reached', () => {
  afterEach(() => {
    delete (globalThis as { localStorage?: unknown }).localStorage;
  });

  it('gives every default when touching localStorage throws', () => {
    Object.defineProperty(globalThis, 'localStorage', {
      configurable: true,
      get() {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      },
    });
    expect(loadFavorites()).toEqual([1, 4]);
    expect(loadHistory(now)).toEqual(defaultHistory);
    expect(loadSwitch(storageKeys.searchLyrics)).toBe(true);
    expect(loadStored('any', 'fallback')).toBe('fallback');
  });
});

describe('loadStored', () => {
  const fallback = { fallback: true };

  it('returns the stored JSON value of any shape, and the fallback itself for empty or broken text', () => {
    fc.assert(
      fc.property(fc.oneof(jsonText, anyText), (text) => {
        const loaded = loadStored('key', fallback, new MemoryStorage({ key: text }));
        if (text === '' || !isJson(text)) expect(loaded).toBe(fallback);
        else expect(loaded).toEqual(JSON.parse(text));
      }),
      runs,
    );
  });

  it('loads back any value the reader saved, and takes no prototype from a stored "__proto__" member', () => {
    // JSON has no negative zero: it is written as 0.
    const withoutNegativeZero = (value: unknown): unknown =>
      Object.is(value, -0)
        ? 0
        : Array.isArray(value)
          ? value.map(withoutNegativeZero)
          : typeof value === 'object' && value !== null
            ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, withoutNegativeZero(v)]))
            : value;
    fc.assert(
      fc.property(fc.jsonValue({ stringUnit: codeUnit }), (value) => {
        const storage = new MemoryStorage();
        saveStored('key', value, storage);
        expect(loadStored('key', fallback, storage)).toEqual(withoutNegativeZero(value));
      }),
      runs,
    );
    const loaded = loadStored('key', fallback, new MemoryStorage({ key: '{"__proto__":{"polluted":1}}' })) as object;
    expect(Object.getPrototypeOf(loaded)).toBe(Object.prototype);
    expect(Object.keys(loaded)).toEqual(['__proto__']);
    expect(({} as { polluted?: number }).polluted).toBeUndefined();
  });
});

/** One stored history element as JSON text, with the entry that loading must make of it (none when it is dropped). */
type TaggedElement = { text: string; expected: HistoryEntry | null };

const otherMember = fc.tuple(
  fc
    .oneof(fc.constantFrom('__proto__', 'title', 'constructor', 'ID'), fc.string({ maxLength: 6 }))
    .filter((key) => key !== 'id' && key !== 'timestamp'),
  jsonText,
);

const bareId: fc.Arbitrary<TaggedElement> = jsonNumber.map((id) => ({ text: id.text, expected: { id: id.value, timestamp: now } }));

const entry: fc.Arbitrary<TaggedElement> = fc
  .record({ id: jsonNumber, timestamp: jsonNumber, others: fc.array(otherMember, { maxLength: 3 }), timestampFirst: fc.boolean() })
  .map(({ id, timestamp, others, timestampFirst }) => {
    const own = [`"id":${id.text}`, `"timestamp":${timestamp.text}`];
    if (timestampFirst) own.reverse();
    const members = [...own, ...others.map(([key, value]) => `${JSON.stringify(key)}:${value}`)];
    return { text: `{${members.join(',')}}`, expected: { id: id.value, timestamp: timestamp.value } };
  });

const notANumber = fc.oneof(
  fc.constantFrom('null', 'true', '"7"', '[7]', '{"id":7}'),
  jsonText.filter((text) => typeof JSON.parse(text) !== 'number'),
);

const dropped: fc.Arbitrary<TaggedElement> = fc
  .oneof(
    notANumber.filter((text) => {
      const value: unknown = JSON.parse(text);
      return typeof value !== 'object' || value === null || Array.isArray(value) || !('id' in value && 'timestamp' in value);
    }),
    fc.tuple(notANumber, jsonNumber).map(([id, ts]) => `{"id":${id},"timestamp":${ts.text}}`),
    fc.tuple(jsonNumber, notANumber).map(([id, ts]) => `{"timestamp":${ts},"id":${id.text}}`),
    jsonNumber.map((id) => `{"id":${id.text}}`),
    fc.tuple(jsonNumber, jsonNumber).map(([id, ts]) => `{"__proto__":{"id":${id.text},"timestamp":${ts.text}}}`),
    fc.tuple(jsonNumber, jsonNumber).map(([id, ts]) => `[${id.text},${ts.text}]`),
  )
  .map((text) => ({ text, expected: null }));

describe('loadHistory', () => {
  it('keeps numbers and entries in their stored order, duplicates and all, and drops every other element', () => {
    fc.assert(
      fc.property(fc.array(fc.oneof(bareId, entry, dropped), { maxLength: 25 }), fc.boolean(), (elements, blanks) => {
        const text = `[${elements.map((e) => e.text).join(blanks ? ' , ' : ',')}]`;
        const expected = elements.flatMap((e) => (e.expected ? [e.expected] : []));
        expect(loadHistory(now, new MemoryStorage({ history: text }))).toEqual(expected);
      }),
      runs,
    );
  });

  it('gives an empty history for any stored JSON that is not an array, and the default for text that is not JSON', () => {
    fc.assert(
      fc.property(fc.oneof(jsonText, anyText), (text) => {
        const history = loadHistory(now, new MemoryStorage({ history: text }));
        if (text === '' || !isJson(text)) expect(history).toEqual(defaultHistory);
        else if (!Array.isArray(JSON.parse(text))) expect(history).toEqual([]);
      }),
      runs,
    );
  });
});

describe('loadFavorites', () => {
  it('uses a stored array exactly as it stands, an empty list for other JSON, the default for text that is not JSON', () => {
    fc.assert(
      fc.property(fc.oneof(jsonText, anyText, jsonText.map((t) => `[${t},${t}]`)), (text) => {
        const favorites = loadFavorites(new MemoryStorage({ favorites: text }));
        if (text === '' || !isJson(text)) expect(favorites).toEqual([1, 4]);
        else {
          const stored: unknown = JSON.parse(text);
          expect(favorites).toEqual(Array.isArray(stored) ? stored : []);
        }
      }),
      runs,
    );
  });
});

describe('loadSwitch', () => {
  const off = (value: unknown) => value === false || value === null || value === 0 || value === '';

  it('is off exactly for stored false, null, 0 and the empty string, and on for every other JSON value', () => {
    const offTexts = fc.constantFrom('false', 'null', '0', '-0', '0.0', '0e5', '""', ' false ');
    fc.assert(
      fc.property(fc.oneof(jsonText, offTexts), (text) => {
        expect(loadSwitch('searchLyrics', new MemoryStorage({ searchLyrics: text }))).toBe(!off(JSON.parse(text)));
      }),
      runs,
    );
  });

  it('is on for a missing key and for text that is not JSON', () => {
    fc.assert(
      fc.property(anyText.filter((t) => !isJson(t)), (text) => {
        expect(loadSwitch('searchReference', new MemoryStorage({ searchReference: text }))).toBe(true);
        expect(loadSwitch('searchReference', new MemoryStorage())).toBe(true);
      }),
      runs,
    );
  });
});
