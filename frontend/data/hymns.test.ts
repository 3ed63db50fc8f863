import { describe, expect, it } from 'vitest';
import catalogue from './catalogue.json';
import { hymns } from './hymns';

const byId = (id: number) => hymns.find((h) => h.id === id)!;

describe('hymns', () => {
  it('holds one prepared hymn per record, in catalogue order, without 79', () => {
    expect(hymns.map((h) => h.id)).toEqual(catalogue.map((r) => r.id));
    expect(hymns).toHaveLength(193);
    expect(hymns[0]).toMatchObject({ id: 1, number: '1' });
    expect(hymns.at(-1)?.id).toBe(194);
    expect(hymns.some((h) => h.id === 79)).toBe(false);
  });

  it('files the 28 hymns without reference under "Sacred Songs"', () => {
    expect(hymns.filter((h) => h.category === 'Sacred Songs').map((h) => h.id)).toEqual(
      catalogue.filter((r) => r.reference === '').map((r) => r.id),
    );
    expect(hymns.filter((h) => h.category === 'Sacred Songs')).toHaveLength(28);
  });

  it('has 3,086 lyrics lines, 2,529 of them in verses', () => {
    expect(hymns.reduce((n, h) => n + h.lyrics.length, 0)).toBe(3086);
    expect(hymns.reduce((n, h) => n + h.verses.flat().length, 0)).toBe(2529);
  });

  it('keeps the special verses of hymns 15, 54 and 78', () => {
    const h78 = byId(78);
    expect(h78.verses).toHaveLength(11);
    expect(h78.verses[9]).toEqual([]);
    expect(h78.verses[3]).toEqual(['\\']);
    expect(h78.verses[8].at(-1)).toBe('\\');
    expect(byId(54).verses[1].at(-1)).toBe('\\');
    expect(byId(54).verses[3].at(-1)).toMatch(/\S \\$/);
    expect(byId(15).verses[1][0]).not.toBe('');
    expect(hymns.every((h) => h.lyrics.every((line) => line !== ''))).toBe(true);
  });

  it('leaves the titles of 115 and 178 empty', () => {
    expect([byId(115).title, byId(178).title]).toEqual(['', '']);
  });
});
