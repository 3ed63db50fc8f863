import type { Hymn } from '../data/types';

/** One screen of the presentation: a verse, or the chorus sung after verse `number`. */
export interface Slide {
  type: 'verse' | 'chorus';
  /** The verse's position from 1; for a chorus, the position of the verse it follows. */
  number: number;
  lines: readonly string[];
}

/** Shown while the index points outside the slide list. */
export const fallbackSlide: Slide = { type: 'verse', number: 1, lines: [] };

/**
 * The slides of a hymn: each verse in order, with the chorus (when it has lines) after
 * every verse but the last, so a chorus is never the last slide.
 */
export function buildSlides(hymn: Pick<Hymn, 'verses' | 'chorus'>): Slide[] {
  const slides: Slide[] = [];
  const last = hymn.verses.length - 1;
  hymn.verses.forEach((lines, i) => {
    slides.push({ type: 'verse', number: i + 1, lines });
    if (hymn.chorus.length > 0 && i < last) {
      slides.push({ type: 'chorus', number: i + 1, lines: hymn.chorus });
    }
  });
  return slides;
}

export function slideLabel(slide: Slide): string {
  return `${slide.type === 'chorus' ? 'Go to chorus after verse' : 'Go to verse'} ${slide.number}`;
}

/** The font-size steps of the presentation: 4 px, kept within 26 to 88 px. */
export const smallerFont = (size: number): number => Math.max(26, size - 4);
export const largerFont = (size: number): number => Math.min(88, size + 4);
