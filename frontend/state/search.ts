import type { Hymn } from '../data/types';
import type { FavoriteList, HistoryEntry, Section } from './types';

/**
 * Whether `hymn` matches the search text. The query is lower-cased (full Unicode mapping,
 * no locale) and nothing else: no trimming, no accent folding, no splitting into words.
 * Title, number, then (when switched on) category and each lyrics line on its own are
 * tested for containing it.
 */
export function matchesQuery(hymn: Hymn, query: string, searchReference: boolean, searchLyrics: boolean): boolean {
  const needle = query.toLowerCase();
  if (hymn.title.toLowerCase().includes(needle)) return true;
  if (hymn.number.includes(needle)) return true;
  if (searchReference && hymn.category.toLowerCase().includes(needle)) return true;
  return searchLyrics && hymn.lyrics.some((line) => line.toLowerCase().includes(needle));
}

export interface FilterInputs {
  section: Section;
  query: string;
  favorites: FavoriteList;
  history: readonly HistoryEntry[];
  searchReference: boolean;
  searchLyrics: boolean;
}

/**
 * The hymns the list panel shows: those of `hymns` that match the query and belong to the
 * section, in catalogue order, each at most once. The records are those of `hymns` itself.
 */
export function filterHymns(hymns: readonly Hymn[], inputs: FilterInputs): Hymn[] {
  const { section, query, searchReference, searchLyrics } = inputs;
  const inSection = sectionTest(section, inputs.favorites, inputs.history);
  return hymns.filter((hymn) => inSection(hymn.id) && matchesQuery(hymn, query, searchReference, searchLyrics));
}

function sectionTest(section: Section, favorites: FavoriteList, history: readonly HistoryEntry[]): (id: number) => boolean {
  if (section === 'favorites') {
    // A Set compares numbers by value and other types by identity, so a stored "4" or
    // [4] never stands for hymn 4.
    const ids = new Set<unknown>(favorites);
    return (id) => ids.has(id);
  }
  if (section === 'history') {
    const ids = new Set(history.map((entry) => entry.id));
    return (id) => ids.has(id);
  }
  return () => true;
}
