// @vitest-environment jsdom
import { cleanup, fireEvent, render } from '@testing-library/react';
import fc from 'fast-check';
import { MotionGlobalConfig } from 'framer-motion';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { anyText, jsonNumber, jsonText } from '../state/testing/arbitraries';
import type { HistoryEntry } from '../state/types';
import { Shell } from './Shell';
import { testHymns } from './testHymns';

vi.mock('../data/hymns', async () => ({ hymns: (await import('./testHymns')).testHymns }));

const keys = ['favorites', 'history', 'searchReference', 'searchLyrics'] as const;
const stored = (key: string) => JSON.parse(window.localStorage.getItem(key)!) as unknown;
const listButtons = () => [...document.querySelectorAll<HTMLElement>('.hymn-sidebar-list > button')];
const favoriteButton = () => document.querySelector<HTMLElement>('.detail-favorite')!;

/** A stored history as earlier runs may have left it: ids of the test book and others, repeats, bare ids, junk. */
const historyText = fc.oneof(
  fc
    .array(
      fc.oneof(
        fc
          .record({ id: fc.constantFrom(1, 2, 3, 4, 5, 7, 79, 999), timestamp: jsonNumber })
          .map((entry) => `{"id":${entry.id},"timestamp":${entry.timestamp.text}}`),
        fc.constantFrom('1', '4', '7', '"3"', 'null', '{"id":2}'),
      ),
      { maxLength: 14 },
    )
    .map((elements) => `[${elements.join(',')}]`),
  jsonText,
  anyText,
);
const favoritesText = fc.oneof(
  fc.array(fc.constantFrom('1', '2', '4', '7', '"4"', 'null', '1e400'), { maxLength: 8 }).map((ids) => `[${ids.join(',')}]`),
  jsonText,
  anyText,
);
const storedState = fc.record({ history: historyText, favorites: favoritesText, searchReference: jsonText, searchLyrics: anyText });

/** A click on the n-th hymn of the list, or on the favourite button of the hymn shown. */
const action = fc.oneof(
  fc.nat().map((n) => ({ kind: 'open' as const, n })),
  fc.constant({ kind: 'favorite' as const }),
);

beforeAll(() => {
  MotionGlobalConfig.skipAnimations = true;
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('Shell with any stored state', () => {
  it('starts, writes back a usable state, and keeps the list invariants through openings and favourite toggles', () => {
    fc.assert(
      fc.property(storedState, fc.array(action, { maxLength: 12 }), (state, actions) => {
        window.localStorage.clear();
        for (const key of keys) window.localStorage.setItem(key, state[key]);
        let clock = 1_800_000_000_000;
        vi.spyOn(Date, 'now').mockImplementation(() => clock);
        try {
          render(<Shell />);
          expect(Array.isArray(stored('favorites'))).toBe(true);
          expect(Array.isArray(stored('history'))).toBe(true);
          expect(typeof stored('searchReference')).toBe('boolean');
          expect(typeof stored('searchLyrics')).toBe('boolean');
          let shown = testHymns[0]!.id;

          for (const step of actions) {
            clock += 61_000;
            const historyBefore = stored('history') as HistoryEntry[];
            const favoritesBefore = stored('favorites') as unknown[];
            if (step.kind === 'open') {
              const buttons = listButtons();
              shown = testHymns[step.n % buttons.length]!.id;
              fireEvent.click(buttons[step.n % buttons.length]!);
              const history = stored('history') as HistoryEntry[];
              expect(history[0]).toEqual({ id: shown, timestamp: clock });
              expect(history.length).toBeLessThanOrEqual(8);
              const others = historyBefore.filter((entry) => entry.id !== shown);
              expect(history.slice(1)).toEqual(others.slice(0, history.length - 1));
              expect(stored('favorites')).toEqual(favoritesBefore);
            } else {
              fireEvent.click(favoriteButton());
              const favorites = stored('favorites') as unknown[];
              const was = favoritesBefore.includes(shown);
              expect(favorites.filter((element) => element === shown)).toHaveLength(was ? 0 : 1);
              expect(favorites.filter((element) => element !== shown)).toEqual(favoritesBefore.filter((element) => element !== shown));
              expect(favoriteButton().classList.contains('active')).toBe(!was);
              expect(stored('history')).toEqual(historyBefore);
            }
          }
        } finally {
          cleanup();
          vi.restoreAllMocks();
        }
      }),
      { numRuns: 30 },
    );
  }, 20_000);
});
