import { describe, expect, it } from 'vitest';
import { generateCatalogue } from './generate-catalogue.mjs';
import { shippedPropertyFailures } from './shipped-properties.mjs';

describe('generateCatalogue', () => {
  it('gives the same records for the same seed', () => {
    expect(generateCatalogue(7)).toEqual(generateCatalogue(7));
  });

  it('gives different texts for another seed', () => {
    expect(generateCatalogue(7)[0].verses).not.toEqual(generateCatalogue(8)[0].verses);
  });

  // The shape comes from the construction, not from a lucky seed.
  it.each([undefined, 1, 2, 3, 99])('meets every property of the real book with seed %s', (seed) => {
    expect(shippedPropertyFailures(generateCatalogue(seed))).toEqual([]);
  });
});
