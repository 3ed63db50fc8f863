import catalogue from './catalogue.json';
import { prepareHymn } from './prepareHymn';
import type { Hymn, HymnRecord } from './types';

export { prepareHymn };

/** The whole hymn book, prepared once when the script starts, in catalogue order. */
export const hymns: readonly Hymn[] = (catalogue as HymnRecord[]).map(prepareHymn);
