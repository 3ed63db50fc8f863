import { describe, expect, it } from 'vitest';
import { withOpened, withToggledFavorite } from './readerLists';
import type { HistoryEntry } from './types';

const entries = (...ids: number[]): HistoryEntry[] => ids.map((id, i) => ({ id, timestamp: 100 - i }));

describe('withOpened', () => {
  it('puts a fresh entry at the head and keeps the others in order', () => {
    expect(withOpened(entries(3, 5), 9, 500)).toEqual([{ id: 9, timestamp: 500 }, ...entries(3, 5)]);
  });

  it('moves a hymn already in the list to the head, renewing its time', () => {
    expect(withOpened(entries(3, 5, 7), 5, 500)).toEqual([{ id: 5, timestamp: 500 }, { id: 3, timestamp: 100 }, { id: 7, timestamp: 98 }]);
  });

  it('renews the head without changing the length', () => {
    const opened = withOpened(entries(3, 5), 3, 500);
    expect(opened).toEqual([{ id: 3, timestamp: 500 }, { id: 5, timestamp: 99 }]);
  });

  it('removes every earlier entry of the hymn', () => {
    expect(withOpened(entries(4, 2, 4, 4), 4, 500)).toEqual([{ id: 4, timestamp: 500 }, { id: 2, timestamp: 99 }]);
  });

  it('cuts a long stored history to eight on the first opening', () => {
    const long = entries(...Array.from({ length: 20 }, (_, i) => i + 1));
    const opened = withOpened(long, 50, 500);
    expect(opened.map((e) => e.id)).toEqual([50, 1, 2, 3, 4, 5, 6, 7]);
  });

  it('keeps the last eight of nine openings, newest first', () => {
    let history: HistoryEntry[] = [];
    for (let id = 1; id <= 9; id++) history = withOpened(history, id, id * 1000);
    expect(history.map((e) => e.id)).toEqual([9, 8, 7, 6, 5, 4, 3, 2]);
    expect(history[0].timestamp).toBe(9000);
  });

  it('leaves the given list alone', () => {
    const before = entries(1, 2);
    withOpened(before, 2, 500);
    expect(before).toEqual(entries(1, 2));
  });
});

describe('withToggledFavorite', () => {
  it.each<[string, unknown[], number, unknown[]]>([
    ['appends an id that is not there', [1, 4], 7, [1, 4, 7]],
    ['removes an id that is there', [1, 4, 7], 4, [1, 7]],
    ['removes every copy with one toggle', [4, 1, 4], 4, [1]],
    ['does not take text for a number', ['4', null], 4, ['4', null, 4]],
    ['keeps elements of other types when removing', ['x', 4, { id: 4 }], 4, ['x', { id: 4 }]],
    ['starts an empty list', [], 1, [1]],
  ])('%s', (_, favorites, id, expected) => {
    expect(withToggledFavorite(favorites, id)).toEqual(expected);
  });

  it('moves a favourite to the end when toggled off and on again', () => {
    expect(withToggledFavorite(withToggledFavorite([1, 4, 7], 1), 1)).toEqual([4, 7, 1]);
  });

  it('returns a new list each time', () => {
    const favorites = [1, 4];
    const toggled = withToggledFavorite(favorites, 9);
    expect(toggled).not.toBe(favorites);
    expect(favorites).toEqual([1, 4]);
  });
});
