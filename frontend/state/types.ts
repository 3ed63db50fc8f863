/** One opening of a hymn, newest first in the history list. */
export interface HistoryEntry {
  id: number;
  /** Whole milliseconds since the Unix epoch. */
  timestamp: number;
}

export type Section = 'library' | 'favorites' | 'history' | 'settings';

/**
 * The favourites as stored: normally hymn ids, but a stored list is used as it stands,
 * so elements of any JSON type can occur and are kept.
 */
export type FavoriteList = readonly unknown[];
