import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { Hymn } from '../data/types';
import { matchesQuery } from './search';
import { anyText, codeUnit } from './testing/arbitraries';

const runs = { numRuns: 1000 };
const switchPairs: readonly [boolean, boolean][] = [
  [false, false],
  [true, false],
  [false, true],
  [true, true],
];

function hymnOf(text: fc.Arbitrary<string>): fc.Arbitrary<Hymn> {
  return fc
    .record({
      id: fc.integer({ min: 1, max: 194 }),
      title: text,
      category: text,
      lyrics: fc.array(text, { maxLength: 6 }),
    })
    .map(({ id, title, category, lyrics }) => ({ id, number: String(id), title, category, lyrics, verses: [lyrics], chorus: [] }));
}

/** Letters whose upper and lower case map one to one, as in the hymnal's own texts. */
const caseSafeText = fc.string({ unit: fc.constantFrom(...'abcdeiouyzABCDEáéíóúâêôãõçÁÉÓÂÊÇ ,.-'), maxLength: 24 });
const anyHymn = hymnOf(fc.oneof(fc.string({ unit: codeUnit, maxLength: 20 }), caseSafeText));

/** Queries that trip up naive text handling: regular-expression syntax, surrogates, combining marks, long text. */
const awkwardQuery = fc.oneof(
  anyText,
  fc.constantFrom('.', '.*', '[', '(', ')', '\\', '$', '^', '+', '?', '{1}', '|', '(?<'),
  fc.constantFrom('\ud800', '\udfff', 'a\udc00', '\u0301', 'e\u0301', 'İ', 'ß', 'Σ', 'ﬁ'),
  fc.tuple(fc.string({ unit: codeUnit, maxLength: 8 }), fc.integer({ min: 1_000, max: 20_000 })).map(([s, n]) => s.repeat(n)),
);

/** A piece of text from `from` to `to`, both taken as fractions of its length. */
function slice(text: string, from: number, to: number): string {
  const [a, b] = [Math.floor(from * (text.length + 1)), Math.floor(to * (text.length + 1))].sort((x, y) => x - y);
  return text.slice(a, b);
}
const cut = fc.tuple(fc.double({ min: 0, max: 0.999, noNaN: true }), fc.double({ min: 0, max: 0.999, noNaN: true }));

/** Whether one field that the switches let the search see contains the lower-cased query. */
function someFieldContains(hymn: Hymn, query: string, searchReference: boolean, searchLyrics: boolean): boolean {
  const needle = query.toLowerCase();
  const fields = [hymn.title.toLowerCase(), hymn.number];
  if (searchReference) fields.push(hymn.category.toLowerCase());
  if (searchLyrics) fields.push(...hymn.lyrics.map((line) => line.toLowerCase()));
  return fields.some((field) => field.includes(needle));
}

describe('matchesQuery', () => {
  it('never throws and answers true or false for any query and switches', () => {
    fc.assert(
      fc.property(anyHymn, awkwardQuery, fc.boolean(), fc.boolean(), (hymn, query, searchReference, searchLyrics) => {
        expect(typeof matchesQuery(hymn, query, searchReference, searchLyrics)).toBe('boolean');
      }),
      { numRuns: 300 },
    );
  });

  it('matches every hymn with the empty query, whatever the switches', () => {
    fc.assert(
      fc.property(anyHymn, (hymn) => {
        for (const [reference, lyrics] of switchPairs) expect(matchesQuery(hymn, '', reference, lyrics)).toBe(true);
      }),
      runs,
    );
  });

  it('does not trim blanks: a blank query finds only a hymn that holds that blank', () => {
    const noBlanks = fc.string({ unit: fc.constantFrom(...'abcXYZé1'), maxLength: 10 });
    fc.assert(
      fc.property(hymnOf(noBlanks), fc.string({ unit: fc.constantFrom(' ', '\t'), minLength: 1, maxLength: 3 }), (hymn, blanks) => {
        expect(matchesQuery(hymn, blanks, true, true)).toBe(false);
        expect(matchesQuery({ ...hymn, title: `${hymn.title}${blanks}x` }, blanks, false, false)).toBe(true);
      }),
      runs,
    );
  });

  it('finds a hymn by any piece of its title or number whatever the switches, by its category or one line when switched on', () => {
    fc.assert(
      fc.property(anyHymn, cut, fc.nat(), (hymn, [from, to], line) => {
        const title = slice(hymn.title.toLowerCase(), from, to);
        const number = slice(hymn.number, from, to);
        for (const [reference, lyrics] of switchPairs) {
          expect(matchesQuery(hymn, title, reference, lyrics)).toBe(true);
          expect(matchesQuery(hymn, number, reference, lyrics)).toBe(true);
        }
        expect(matchesQuery(hymn, slice(hymn.category.toLowerCase(), from, to), true, false)).toBe(true);
        if (hymn.lyrics.length > 0) {
          const text = hymn.lyrics[line % hymn.lyrics.length]!.toLowerCase();
          expect(matchesQuery(hymn, slice(text, from, to), false, true)).toBe(true);
        }
      }),
      runs,
    );
  });

  it('ignores letter case: any mix of capitals in a piece of the title or category still finds the hymn', () => {
    fc.assert(
      fc.property(hymnOf(caseSafeText), cut, fc.array(fc.boolean(), { minLength: 24, maxLength: 24 }), (hymn, [from, to], capitals) => {
        const recase = (text: string) =>
          [...text].map((c, i) => (capitals[i] ? c.toUpperCase() : c.toLowerCase())).join('');
        expect(matchesQuery(hymn, recase(slice(hymn.title, from, to)), false, false)).toBe(true);
        expect(matchesQuery(hymn, recase(slice(hymn.category, from, to)), true, false)).toBe(true);
      }),
      runs,
    );
  });

  it('answers the same for a query and its lower-cased form', () => {
    fc.assert(
      fc.property(anyHymn, awkwardQuery, fc.boolean(), fc.boolean(), (hymn, query, reference, lyrics) => {
        expect(matchesQuery(hymn, query, reference, lyrics)).toBe(matchesQuery(hymn, query.toLowerCase(), reference, lyrics));
      }),
      { numRuns: 300 },
    );
  });

  it('never loses a match when a switch is turned on', () => {
    fc.assert(
      fc.property(anyHymn, fc.oneof(anyText, fc.string({ unit: 'grapheme-ascii', maxLength: 3 })), (hymn, query) => {
        const [none, reference, lyrics, both] = switchPairs.map(([r, l]) => matchesQuery(hymn, query, r, l));
        if (none) expect([reference, lyrics]).toEqual([true, true]);
        if (reference || lyrics) expect(both).toBe(true);
      }),
      runs,
    );
  });

  it('matches only when one field the switches allow holds the query, never across two lines', () => {
    const acrossLines = fc
      .tuple(hymnOf(fc.string({ unit: fc.constantFrom('a', 'b', 'B', ' '), minLength: 1, maxLength: 6 })), fc.nat(), fc.nat(), fc.nat())
      .filter(([hymn]) => hymn.lyrics.length >= 2)
      .map(([hymn, at, tail, head]) => {
        const i = at % (hymn.lyrics.length - 1);
        const [end, start] = [hymn.lyrics[i]!, hymn.lyrics[i + 1]!];
        return { hymn, query: end.slice(end.length - 1 - (tail % end.length)) + start.slice(0, 1 + (head % start.length)) };
      });
    const anyPair = fc.record({ hymn: anyHymn, query: fc.oneof(anyText, fc.string({ unit: 'grapheme-ascii', maxLength: 2 })) });
    fc.assert(
      fc.property(fc.oneof(acrossLines, anyPair), fc.boolean(), fc.boolean(), ({ hymn, query }, reference, lyrics) => {
        expect(matchesQuery(hymn, query, reference, lyrics)).toBe(someFieldContains(hymn, query, reference, lyrics));
      }),
      runs,
    );
  });
});
