import type { Hymn } from '../data/types';

function hymn(id: number, title: string, category: string, verses: string[][], chorus: string[]): Hymn {
  const [first = [], ...rest] = verses;
  return { id, number: String(id), title, category, lyrics: [...first, ...chorus, ...rest.flat()], verses, chorus };
}

/** A small catalogue for the view tests; the ids leave a gap as the real one does. */
export const testHymns: readonly Hymn[] = [
  hymn(1, 'Alpha Hymn', 'Hino 10 — Santo', [['alpha one', 'alpha two'], ['beta line'], ['gamma line']], ['chorus one', 'chorus two']),
  hymn(2, 'Bright Morning', 'Sacred Songs', [['morning line']], []),
  hymn(3, '', 'Hino 33 — Graça', [[], ['after empty verse']], ['lone chorus']),
  hymn(4, 'Quiet Evening', 'Hino 4 — Paz', [['evening only verse']], ['evening chorus']),
  hymn(5, 'River Song', 'Hino 5 — Rio', [['river one'], ['river two']], []),
  hymn(7, 'Seventh Light', 'Sacred Songs', [['light line']], []),
];
