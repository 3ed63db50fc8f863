import { describe, expect, it } from 'vitest';
import { prepareHymn, splitLines } from './prepareHymn';
import type { HymnRecord } from './types';

const record = (fields: Partial<HymnRecord>): HymnRecord => ({
  id: 7,
  title: 'Title',
  reference: '12- Louvai',
  verses: ['A'],
  chorus: '',
  ...fields,
});

describe('splitLines', () => {
  it.each([
    ['plain lines', 'One\\nTwo\\nThree', ['One', 'Two', 'Three']],
    ['a leading separator yields no empty first line', '\\nOne\\nTwo', ['One', 'Two']],
    ['a doubled separator yields no empty line', 'One\\n\\nTwo', ['One', 'Two']],
    ['blanks are kept untouched', ' One  \\n  Two ', [' One  ', '  Two ']],
    ['a lone backslash is a one-character line', '\\', ['\\']],
    ['a separator then a backslash ends in a backslash line', 'One\\n\\', ['One', '\\']],
    ['a backslash before a blank stays', 'One \\', ['One \\']],
    ['a real newline is not a separator', 'One\nTwo', ['One\nTwo']],
    ['the empty string has no lines', '', []],
    ['separators alone have no lines', '\\n\\n', []],
  ])('%s', (_, text, lines) => {
    expect(splitLines(text)).toEqual(lines);
  });
});

describe('prepareHymn', () => {
  it('puts the chorus once, after the first verse, in the lyrics', () => {
    const hymn = prepareHymn(record({ verses: ['A1\\nA2', 'B1\\nB2', 'C1'], chorus: 'R1\\nR2' }));
    expect(hymn.lyrics).toEqual(['A1', 'A2', 'R1', 'R2', 'B1', 'B2', 'C1']);
    expect(hymn.verses).toEqual([['A1', 'A2'], ['B1', 'B2'], ['C1']]);
    expect(hymn.chorus).toEqual(['R1', 'R2']);
  });

  it('copies id and title and writes the number in decimal', () => {
    expect(prepareHymn(record({ id: 194, title: '' }))).toMatchObject({ id: 194, number: '194', title: '' });
  });

  it.each([
    ['the reference when there is one', '303 – Cristo Vive', '303 – Cristo Vive'],
    ['"Sacred Songs" when there is none', '', 'Sacred Songs'],
  ])('takes as category %s', (_, reference, category) => {
    expect(prepareHymn(record({ reference })).category).toBe(category);
  });

  it('keeps an empty verse as a verse with no lines', () => {
    const hymn = prepareHymn(record({ verses: ['A', '', '\\n', 'B'] }));
    expect(hymn.verses).toEqual([['A'], [], [], ['B']]);
    expect(hymn.lyrics).toEqual(['A', 'B']);
  });

  it('gives a hymn without chorus its verse lines alone as lyrics', () => {
    const hymn = prepareHymn(record({ verses: ['A', 'B'], chorus: '' }));
    expect(hymn.chorus).toEqual([]);
    expect(hymn.lyrics).toEqual(['A', 'B']);
  });

  it('treats a chorus of separators alone as no chorus', () => {
    expect(prepareHymn(record({ chorus: '\\n\\n' })).chorus).toEqual([]);
  });
});
