import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { historyLimit, withOpened, withToggledFavorite } from './readerLists';
import { jsonNumber } from './testing/arbitraries';
import type { HistoryEntry } from './types';

const runs = { numRuns: 1000 };

/** Hymn ids from a small pool, so that lists often repeat one, plus ids of no hymn. */
const hymnId = fc.oneof(fc.integer({ min: 1, max: 12 }), fc.constantFrom(0, 194, 999), jsonNumber.map((n) => n.value));

/** Any history that loading can give: any length, duplicates, any numbers JSON can hold. */
const loadedHistory = fc.array(fc.record({ id: hymnId, timestamp: jsonNumber.map((n) => n.value) }), { maxLength: 20 });

/** A history as openings write it: unique ids, newest first. */
const writtenHistory = fc
  .uniqueArray(fc.record({ id: fc.integer({ min: 1, max: 30 }), timestamp: fc.integer({ min: 0, max: 1e12 }) }), {
    selector: (entry) => entry.id,
    maxLength: historyLimit,
  })
  .map((entries) => entries.sort((a, b) => b.timestamp - a.timestamp));

const openedAt = fc.integer({ min: 0, max: 4e12 });
const idsOf = (history: readonly HistoryEntry[]) => history.map((entry) => entry.id);
const unique = (ids: readonly number[]) => new Set(ids).size === ids.length;

describe('withOpened', () => {
  it('from any loaded history: the opening heads a list of at most 8, the hymn appears nowhere else, the rest keep their order', () => {
    fc.assert(
      fc.property(loadedHistory, hymnId, openedAt, (history, id, now) => {
        const before = structuredClone(history);
        const opened = withOpened(history, id, now);
        expect(opened.length).toBeLessThanOrEqual(historyLimit);
        expect(opened[0]).toEqual({ id, timestamp: now });
        const rest = opened.slice(1);
        expect(idsOf(rest)).not.toContain(id);
        // The others follow in their earlier order; some are lost only when the list is full.
        const others = history.filter((entry) => entry.id !== id);
        expect(rest).toEqual(others.slice(0, rest.length));
        expect(rest.length === others.length || opened.length === historyLimit).toBe(true);
        expect(history).toEqual(before);
      }),
      runs,
    );
  });

  it('keeps a history written by openings unique and newest first', () => {
    fc.assert(
      fc.property(writtenHistory, fc.integer({ min: 1, max: 30 }), fc.integer({ min: 0, max: 1e12 }), (history, id, later) => {
        const now = (history[0]?.timestamp ?? 0) + later;
        const opened = withOpened(history, id, now);
        expect(unique(idsOf(opened))).toBe(true);
        const times = opened.map((entry) => entry.timestamp);
        expect(times).toEqual([...times].sort((a, b) => b - a));
      }),
      runs,
    );
  });

  it('after a run of openings from any loaded history, the hymns opened come first, once each, by their last opening', () => {
    fc.assert(
      fc.property(loadedHistory, fc.array(fc.integer({ min: 1, max: 12 }), { minLength: 1, maxLength: 15 }), (start, openings) => {
        let history: HistoryEntry[] = start;
        openings.forEach((id, i) => (history = withOpened(history, id, 5_000 + i)));

        const lastOpening = new Map<number, number>();
        openings.forEach((id, i) => lastOpening.set(id, 5_000 + i));
        const written = [...lastOpening].map(([id, timestamp]) => ({ id, timestamp })).sort((a, b) => b.timestamp - a.timestamp);

        expect(history.length).toBeLessThanOrEqual(historyLimit);
        const head = written.slice(0, historyLimit);
        expect(history.slice(0, head.length)).toEqual(head);
        // Whatever follows is left over from the start, in its order, for hymns not opened since.
        const leftOver = history.slice(head.length);
        expect(leftOver).toEqual(start.filter((entry) => !lastOpening.has(entry.id)).slice(0, leftOver.length));
      }),
      runs,
    );
  });

  it('leaves duplicates of other hymns from a loaded list in place: only the opened hymn is made unique', () => {
    const loaded = [
      { id: 2, timestamp: 30 },
      { id: 2, timestamp: 20 },
      { id: 9, timestamp: 10 },
    ];
    expect(withOpened(loaded, 5, 40)).toEqual([{ id: 5, timestamp: 40 }, ...loaded]);
    expect(withOpened(loaded, 2, 40)).toEqual([{ id: 2, timestamp: 40 }, { id: 9, timestamp: 10 }]);
  });
});

/** Favourites as loading may give them: mostly ids, some repeated, and stored elements of other types. */
const favoriteList = fc.array(
  fc.oneof(
    { weight: 4, arbitrary: fc.integer({ min: 1, max: 12 }) },
    { weight: 1, arbitrary: fc.constantFrom<unknown>('4', null, true, [4], { id: 4 }, 1e400, -0) },
  ),
  { maxLength: 15 },
);
const count = (list: readonly unknown[], id: number) => list.filter((element) => element === id).length;

describe('withToggledFavorite', () => {
  it('never leaves an id twice, flips its membership, and keeps every other element in order', () => {
    fc.assert(
      fc.property(favoriteList, fc.integer({ min: 0, max: 12 }), (favorites, id) => {
        const before = [...favorites];
        const toggled = withToggledFavorite(favorites, id);
        expect(count(toggled, id)).toBe(favorites.includes(id) ? 0 : 1);
        const others = (list: readonly unknown[]) => list.filter((element) => element !== id);
        expect(others(toggled)).toEqual(others(favorites));
        if (!favorites.includes(id)) expect(toggled.at(-1)).toBe(id);
        expect(favorites).toEqual(before);
      }),
      runs,
    );
  });

  it('toggled twice, restores membership: an absent id leaves the list as it was, a present one ends up once, at the end', () => {
    fc.assert(
      fc.property(favoriteList, fc.integer({ min: 0, max: 12 }), (favorites, id) => {
        const twice = withToggledFavorite(withToggledFavorite(favorites, id), id);
        expect(twice.includes(id)).toBe(favorites.includes(id));
        if (favorites.includes(id)) expect(twice).toEqual([...favorites.filter((element) => element !== id), id]);
        else expect(twice).toEqual(favorites);
      }),
      runs,
    );
  });
});
