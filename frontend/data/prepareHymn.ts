import type { Hymn, HymnRecord } from './types';

/** The two characters backslash and n that join the lines of a verse or chorus string. */
export const lineSeparator = '\\n';

/** Category of a hymn that refers to no Portuguese hymn. */
export const noReferenceCategory = 'Sacred Songs';

/** The lines of a multi-line text: split at each separator, empty pieces dropped, nothing trimmed. */
export function splitLines(text: string): string[] {
  return text.split(lineSeparator).filter((piece) => piece !== '');
}

/** Builds the display record of one catalogue record. */
export function prepareHymn(record: HymnRecord): Hymn {
  const verses = record.verses.map(splitLines);
  const chorus = splitLines(record.chorus);
  const [first = [], ...rest] = verses;
  return {
    id: record.id,
    number: String(record.id),
    title: record.title,
    category: record.reference === '' ? noReferenceCategory : record.reference,
    lyrics: [...first, ...chorus, ...rest.flat()],
    verses,
    chorus,
  };
}
