import { describe, expect, it } from 'vitest';
import { buildSlides, largerFont, slideLabel, smallerFont } from './slides';

describe('buildSlides', () => {
  it.each([
    {
      name: 'three verses and a chorus give five slides, the chorus between verses',
      verses: [['v1a', 'v1b'], ['v2'], ['v3']],
      chorus: ['c1', 'c2'],
      expected: [
        ['verse', 1, ['v1a', 'v1b'], 'Go to verse 1'],
        ['chorus', 1, ['c1', 'c2'], 'Go to chorus after verse 1'],
        ['verse', 2, ['v2'], 'Go to verse 2'],
        ['chorus', 2, ['c1', 'c2'], 'Go to chorus after verse 2'],
        ['verse', 3, ['v3'], 'Go to verse 3'],
      ],
    },
    {
      name: 'no chorus gives one slide per verse',
      verses: [['a'], ['b']],
      chorus: [],
      expected: [
        ['verse', 1, ['a'], 'Go to verse 1'],
        ['verse', 2, ['b'], 'Go to verse 2'],
      ],
    },
    {
      name: 'one verse with a chorus gives the verse alone',
      verses: [['only']],
      chorus: ['c'],
      expected: [['verse', 1, ['only'], 'Go to verse 1']],
    },
    {
      name: 'a verse without lines still gives a slide',
      verses: [[], ['b']],
      chorus: ['c'],
      expected: [
        ['verse', 1, [], 'Go to verse 1'],
        ['chorus', 1, ['c'], 'Go to chorus after verse 1'],
        ['verse', 2, ['b'], 'Go to verse 2'],
      ],
    },
    { name: 'no verses give no slides', verses: [], chorus: ['c'], expected: [] },
  ])('$name', ({ verses, chorus, expected }) => {
    const slides = buildSlides({ verses, chorus });
    expect(slides.map((s) => [s.type, s.number, s.lines, slideLabel(s)])).toEqual(expected);
  });

  it('gives 2n − 1 slides for n verses with a chorus, never ending on the chorus', () => {
    for (let n = 1; n <= 11; n++) {
      const slides = buildSlides({ verses: Array.from({ length: n }, (_, i) => [`v${i}`]), chorus: ['c'] });
      expect(slides).toHaveLength(2 * n - 1);
      expect(slides.at(-1)?.type).toBe('verse');
    }
  });
});

describe('presentation font steps', () => {
  it.each([
    [38, 34, 42],
    [30, 26, 34],
    [28, 26, 32],
    [26, 26, 30],
    [84, 80, 88],
    [86, 82, 88],
    [88, 84, 88],
  ])('from %i px: smaller %i px, larger %i px', (size, smaller, larger) => {
    expect(smallerFont(size)).toBe(smaller);
    expect(largerFont(size)).toBe(larger);
  });
});
