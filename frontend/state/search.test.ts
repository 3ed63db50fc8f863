import { describe, expect, it } from 'vitest';
import { hymns } from '../data/hymns';
import { prepareHymn } from '../data/prepareHymn';
import type { Hymn } from '../data/types';
import { filterHymns, matchesQuery, type FilterInputs } from './search';
import type { HistoryEntry } from './types';

// A small hymn book: each hymn shows one way a query can match.
const book: Hymn[] = [
  { id: 1, title: 'Rock of Ages', reference: '12- Rocha Eterna', verses: ['Cleft for me\\nLet me hide'], chorus: '' },
  { id: 4, title: 'ÉBEN-EZER', reference: '', verses: ['Hither by Thy help\\nI am come'], chorus: 'Raise mine\\nEbenezer' },
  { id: 12, title: 'Hosanna', reference: '303 – Glória ao Rei', verses: ['Children sang\\nTheir praise'], chorus: 'Blessed is He' },
  { id: 179, title: 'The Straße Song', reference: '41- Vinde', verses: ['Walk the\\nroad home'], chorus: 'İstanbul light' },
].map(prepareHymn);

const ids = (list: readonly Hymn[]) => list.map((h) => h.id);
const matching = (query: string, searchReference = true, searchLyrics = true) =>
  ids(book.filter((h) => matchesQuery(h, query, searchReference, searchLyrics)));

describe('matchesQuery', () => {
  it.each<[string, string, boolean, boolean, number[]]>([
    ['the empty query matches every hymn', '', false, false, [1, 4, 12, 179]],
    ['title, in any letter case', 'ROCK', false, false, [1]],
    ['a capital query finds a lower-case title', 'HOSANNA', false, false, [12]],
    ['the number is a substring test', '79', false, false, [179]],
    ['a digit in several numbers', '1', false, false, [1, 12, 179]],
    ['category only with the reference switch on', 'eterna', true, false, [1]],
    ['category ignored with the switch off', 'eterna', false, false, []],
    ['a hymn without reference is searched as Sacred Songs', 'SACRED', true, false, [4]],
    ['Sacred Songs is not a title', 'sacred', false, true, []],
    ['a verse line with the lyrics switch on', 'cleft', false, true, [1]],
    ['a chorus-only word is found among the lyrics', 'ebenezer', false, true, [4]],
    ['lyrics ignored with the switch off', 'cleft', true, false, []],
    ['no match across the end of a line', 'the road', false, true, []],
    ['nor across verse and chorus', 'help raise', false, true, []],
    ['blanks are not trimmed', ' ages', false, false, [1]],
    ['a trailing blank stays part of the query', 'ages ', false, false, []],
    ['accents are not folded', 'gloria', true, true, []],
    ['an accented query finds the accented word', 'GLÓRIA', true, true, [12]],
    ['upper-case accented letters lower-case', 'éBEN', false, false, [4]],
    ['capital sharp s lower-cases to ß', 'STRAẞE', false, false, [179]],
    ['dotted capital I lower-cases to i and a combining dot', 'İSTANBUL', false, true, [179]],
    ['a dotless i is not folded to i', 'ıstanbul', false, true, []],
    ['words are not split apart', 'rock ages', true, true, []],
  ])('%s', (_, query, searchReference, searchLyrics, expected) => {
    expect(matching(query, searchReference, searchLyrics)).toEqual(expected);
  });
});

const inputs = (fields: Partial<FilterInputs>): FilterInputs => ({
  section: 'library',
  query: '',
  favorites: [],
  history: [],
  searchReference: true,
  searchLyrics: true,
  ...fields,
});
const visits = (...entryIds: number[]): HistoryEntry[] => entryIds.map((id, i) => ({ id, timestamp: 1000 - i }));

describe('filterHymns over sections', () => {
  it.each<[string, Partial<FilterInputs>, number[]]>([
    ['library: every hymn', { section: 'library' }, [1, 4, 12, 179]],
    ['settings: no section condition', { section: 'settings', query: 'o' }, [1, 4, 12, 179]],
    ['favourites in catalogue order, not the order added', { section: 'favorites', favorites: [179, 4, 1] }, [1, 4, 179]],
    ['a favourite held twice is listed once', { section: 'favorites', favorites: [4, 4] }, [4]],
    ['favourites that are no hymn, or not numbers, list nothing', { section: 'favorites', favorites: [79, '4', null, [1], { id: 12 }] }, []],
    ['history in catalogue order, not newest first', { section: 'history', history: visits(179, 12, 1) }, [1, 12, 179]],
    ['a hymn with two history entries is listed once', { section: 'history', history: visits(4, 12, 4) }, [4, 12]],
    ['history ids of no hymn list nothing', { section: 'history', history: visits(79, 500) }, []],
    ['the query narrows a section', { section: 'favorites', favorites: [1, 12], query: 'hosanna' }, [12]],
    ['a query matching nothing lists nothing', { query: 'zzz' }, []],
  ])('%s', (_, fields, expected) => {
    expect(ids(filterHymns(book, inputs(fields)))).toEqual(expected);
  });

  it('returns the records themselves, not copies', () => {
    const result = filterHymns(book, inputs({ query: 'hosanna' }));
    expect(result[0]).toBe(book[2]);
  });
});

describe('filterHymns over the shipped catalogue', () => {
  const filter = (fields: Partial<FilterInputs>) => ids(filterHymns(hymns, inputs(fields)));
  const sacredSongs = ids(hymns.filter((h) => h.category === 'Sacred Songs'));

  it('lists all 193 hymns for the empty query', () => {
    expect(filter({})).toEqual(ids(hymns));
    expect(filter({})).toHaveLength(193);
  });

  it.each(['sacred', 'SACRED', 'Sacred', 'sAcReD'])('finds the 28 hymns without reference for %s', (query) => {
    expect(filter({ query })).toEqual(sacredSongs);
    expect(sacredSongs).toHaveLength(28);
  });

  it('finds none for sacred with the reference switch off', () => {
    expect(filter({ query: 'Sacred', searchReference: false })).toEqual([]);
  });

  it('finds hymn 179 alone for 79', () => {
    expect(filter({ query: '79' })).toEqual([179]);
  });

  it('finds every hymn for one blank when references are searched', () => {
    expect(filter({ query: ' ', searchLyrics: false })).toHaveLength(193);
  });

  it('finds only titles with a blank for one blank with both switches off', () => {
    expect(filter({ query: ' ', searchReference: false, searchLyrics: false })).toEqual(
      ids(hymns.filter((h) => h.title.includes(' '))),
    );
  });

  it('finds every hymn numbered with 1 for the digit 1 with both switches off and digit-free titles', () => {
    const numbered = ids(hymns).filter((id) => String(id).includes('1'));
    const titled = ids(hymns.filter((h) => h.title.includes('1')));
    expect(filter({ query: '1', searchReference: false, searchLyrics: false })).toEqual(
      ids(hymns).filter((id) => numbered.includes(id) || titled.includes(id)),
    );
    expect(numbered.slice(0, 12)).toEqual([1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21]);
  });

  it('finds a hymn by a line of its chorus', () => {
    const hymn = hymns.find((h) => h.id === 3)!;
    const line = hymn.chorus[0];
    expect(line).toBeDefined();
    expect(filter({ query: line.toUpperCase() })).toContain(3);
    expect(filter({ query: line, searchLyrics: false })).not.toContain(3);
  });
});
