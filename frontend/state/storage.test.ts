import { afterEach, describe, expect, it, vi } from 'vitest';
import { loadFavorites, loadHistory, loadStored, loadSwitch, saveStored } from './storage';
import { MemoryStorage } from './testing/memoryStorage';

const now = 1_700_000_000_000;

describe('loadStored', () => {
  it.each<[string, string | undefined, unknown]>([
    ['a missing key gives the fallback', undefined, 'fallback'],
    ['the empty string gives the fallback', '', 'fallback'],
    ['text that is not JSON gives the fallback', '[1,', 'fallback'],
    ['a bare word is not JSON', 'true!', 'fallback'],
    ['stored null is returned as null', 'null', null],
    ['a stored number', '0', 0],
    ['a stored object', '{"a":[1]}', { a: [1] }],
    ['a stored string', '"x"', 'x'],
  ])('%s', (_, stored, expected) => {
    const storage = new MemoryStorage(stored === undefined ? {} : { key: stored });
    expect(loadStored('key', 'fallback', storage)).toEqual(expected);
  });

  it('gives the fallback when reading throws, and never writes', () => {
    const storage = new MemoryStorage({ key: '[1]' });
    storage.failReads = true;
    expect(loadStored('key', 'fallback', storage)).toBe('fallback');
    storage.failReads = false;
    loadStored('other', 1, storage);
    expect([...storage.items.keys()]).toEqual(['key']);
  });
});

describe('loadHistory', () => {
  it.each<[string, string | undefined, unknown]>([
    ['first run: hymns 1, 3, 5 stamped with the start time', undefined, [1, 3, 5].map((id) => ({ id, timestamp: now }))],
    ['unparsable text: the default', '{', [1, 3, 5].map((id) => ({ id, timestamp: now }))],
    ['bare ids are stamped with the start time, in order', '[12,7]', [{ id: 12, timestamp: now }, { id: 7, timestamp: now }]],
    ['members other than id and timestamp are dropped', '[{"id":4,"timestamp":5,"title":"x"}]', [{ id: 4, timestamp: 5 }]],
    ['an empty array stays empty', '[]', []],
    ['an object gives an empty history', '{"id":1,"timestamp":2}', []],
    ['null gives an empty history', 'null', []],
    ['a number gives an empty history', '3', []],
    [
      'malformed elements are dropped, the rest kept in order',
      '[2,"3",true,null,[4],{"id":5},{"timestamp":6},{"id":"7","timestamp":1},{"id":8,"timestamp":9},10]',
      [{ id: 2, timestamp: now }, { id: 8, timestamp: 9 }, { id: 10, timestamp: now }],
    ],
    [
      'duplicates and ids of no hymn are kept',
      '[{"id":3,"timestamp":2},{"id":3,"timestamp":1},{"id":999,"timestamp":0}]',
      [{ id: 3, timestamp: 2 }, { id: 3, timestamp: 1 }, { id: 999, timestamp: 0 }],
    ],
  ])('%s', (_, stored, expected) => {
    const storage = new MemoryStorage(stored === undefined ? {} : { history: stored });
    expect(loadHistory(now, storage)).toEqual(expected);
  });

  it('keeps a stored history longer than eight entries', () => {
    const entries = Array.from({ length: 20 }, (_, i) => ({ id: i + 1, timestamp: i }));
    expect(loadHistory(now, new MemoryStorage({ history: JSON.stringify(entries) }))).toEqual(entries);
  });

  it('gives the default when storage cannot be read', () => {
    const storage = new MemoryStorage({ history: '[]' });
    storage.failReads = true;
    expect(loadHistory(now, storage).map((e) => e.id)).toEqual([1, 3, 5]);
  });
});

describe('loadFavorites', () => {
  it.each<[string, string | undefined, unknown]>([
    ['first run: hymns 1 and 4', undefined, [1, 4]],
    ['not JSON: the default', 'nope', [1, 4]],
    ['a stored list is used as it stands', '[4,4,"4",null,999]', [4, 4, '4', null, 999]],
    ['an empty list stays empty', '[]', []],
    ['null is an empty list', 'null', []],
    ['an object is an empty list', '{"0":1}', []],
    ['a string is an empty list', '"1,4"', []],
  ])('%s', (_, stored, expected) => {
    const storage = new MemoryStorage(stored === undefined ? {} : { favorites: stored });
    expect(loadFavorites(storage)).toEqual(expected);
  });

  it('gives the default when storage cannot be read', () => {
    const storage = new MemoryStorage({ favorites: '[]' });
    storage.failReads = true;
    expect(loadFavorites(storage)).toEqual([1, 4]);
  });
});

describe('loadSwitch', () => {
  it.each<[string | undefined, boolean]>([
    [undefined, true],
    ['', true],
    ['not json', true],
    ['true', true],
    ['false', false],
    ['null', false],
    ['0', false],
    ['-0', false],
    ['""', false],
    ['1', true],
    ['-1', true],
    ['"false"', true],
    ['"0"', true],
    ['[]', true],
    ['{}', true],
  ])('stored %s reads as %s', (stored, expected) => {
    const storage = new MemoryStorage(stored === undefined ? {} : { searchLyrics: stored });
    expect(loadSwitch('searchLyrics', storage)).toBe(expected);
  });

  it('is on when storage cannot be read', () => {
    const storage = new MemoryStorage({ searchReference: 'false' });
    storage.failReads = true;
    expect(loadSwitch('searchReference', storage)).toBe(true);
  });
});

describe('saveStored', () => {
  it.each<[string, unknown, string]>([
    ['a history in entry form', [{ id: 12, timestamp: 5 }], '[{"id":12,"timestamp":5}]'],
    ['favourites of any element type', [1, '4', null], '[1,"4",null]'],
    ['a switch', false, 'false'],
  ])('writes %s as compact JSON', (_, value, text) => {
    const storage = new MemoryStorage();
    saveStored('key', value, storage);
    expect(storage.items.get('key')).toBe(text);
  });

  it('swallows a refused write and keeps the previous value', () => {
    const storage = new MemoryStorage({ favorites: '[1]' });
    storage.failWrites = true;
    expect(() => saveStored('favorites', [1, 2], storage)).not.toThrow();
    expect(storage.items.get('favorites')).toBe('[1]');
  });

  it('round-trips through loadHistory after a migration', () => {
    const storage = new MemoryStorage({ history: '[{"id":4,"timestamp":9,"extra":true},12]' });
    saveStored('history', loadHistory(now, storage), storage);
    expect(storage.items.get('history')).toBe(`[{"id":4,"timestamp":9},{"id":12,"timestamp":${now}}]`);
  });
});

describe('the browser storage', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('is used when no storage is given', () => {
    const storage = new MemoryStorage({ favorites: '[9]' });
    vi.stubGlobal('localStorage', storage);
    expect(loadFavorites()).toEqual([9]);
    saveStored('searchLyrics', false);
    expect(storage.items.get('searchLyrics')).toBe('false');
  });

  it('gives defaults and swallows writes when merely reaching it throws', () => {
    Object.defineProperty(globalThis, 'localStorage', {
      configurable: true,
      get() {
        throw new DOMException('denied', 'SecurityError');
      },
    });
    try {
      expect(loadFavorites()).toEqual([1, 4]);
      expect(loadSwitch('searchReference')).toBe(true);
      expect(() => saveStored('favorites', [1])).not.toThrow();
    } finally {
      delete (globalThis as { localStorage?: unknown }).localStorage;
    }
  });
});
