import { deflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { decodePng, encodeFiltered, filterImage, FILTERS, rgbaHeader, writeChunks, type PngChunk } from './png-codec.mjs';
import { FILTER_CHOOSERS, optimizePng } from './png-optimize.mjs';
import { decodeRgbaPng } from './test-png-reader';

// Every encoded file is read back with the separate test reader, so a filter written and
// undone with the same mistake still shows up.

interface Fixture {
  width: number;
  height: number;
  rgba: Buffer;
}

function image(width: number, height: number, byte: (x: number, y: number, channel: number) => number): Fixture {
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      for (let c = 0; c < 4; c += 1) rgba[4 * (width * y + x) + c] = byte(x, y, c) & 0xff;
    }
  }
  return { width, height, rgba };
}

// Every byte value, with large jumps between neighbours: filter arithmetic must wrap modulo 256.
// With `bits` = 2 the values are 0 to 3: neighbours tie often, which tests paeth's tie order.
function noise(width: number, height: number, bits = 8): Fixture {
  let state = 12345;
  return image(width, height, () => {
    state = (state * 1103515245 + 12345) >>> 0;
    return state >>> (32 - bits);
  });
}

// Four bands of four rows, each drawn so that one filter predicts it best: a left-to-right
// ramp with jumps between rows (sub), columns that repeat down the band (up), a plane
// rising to the right and falling downwards (average), and a curve along the diagonals (paeth).
const BAND_PATTERNS = [
  (x: number, y: number) => 7 * x + ((97 * y) & 0xff),
  (x: number) => (x * 73 + 11) * (x + 5),
  (x: number, y: number) => 60 + 8 * x - 16 * (y % 4),
  (x: number, y: number) => (x - y + 20) ** 2,
];
const bands = image(24, 16, (x, y, c) => BAND_PATTERNS[Math.floor(y / 4)](x, y) + 13 * c);
const opaqueBands = image(24, 16, (x, y, c) => (c === 3 ? 255 : bands.rgba[4 * (24 * y + x) + c]));

const FIXTURES: [string, Fixture][] = [
  ['noise 7 × 5', noise(7, 5)],
  ['values 0 to 3 at random, 8 × 8', noise(8, 8, 2)],
  ['bands 24 × 16', bands],
  ['one pixel', image(1, 1, (_, __, c) => [200, 100, 50, 128][c])],
  ['one column 1 × 6', image(1, 6, (_, y, c) => y * 50 + c * 60)],
  ['one row 9 × 1', image(9, 1, (x, _, c) => x * 31 + c * 7)],
];

const filterTypes = (png: Buffer) => new Set(decodeRgbaPng(png).filters);

describe('row filters', () => {
  describe.each(FIXTURES)('%s', (_, fixture) => {
    it.each(FILTERS.map((name, type) => [name, type] as const))('%s on every row decodes to the same pixels', (name, type) => {
      const { width, height, rgba } = fixture;
      const png = encodeFiltered(width, height, filterImage(rgba, width, height, FILTER_CHOOSERS[name]), { level: 9 });
      const decoded = decodeRgbaPng(png);
      expect(decoded.filters).toEqual(new Array(height).fill(type));
      expect(Buffer.from(decoded.data).equals(rgba)).toBe(true);
      expect(decodePng(png).rgba.equals(rgba), 'own decoder').toBe(true);
    });

    it.each(['least-difference', 'least-entropy', 'smallest-deflate'])('%s per-row choice decodes to the same pixels', (name) => {
      const { width, height, rgba } = fixture;
      const png = encodeFiltered(width, height, filterImage(rgba, width, height, FILTER_CHOOSERS[name]), { level: 9 });
      expect(Buffer.from(decodeRgbaPng(png).data).equals(rgba)).toBe(true);
    });
  });

  it('mixes filters row by row where the rows call for it, average and paeth included', () => {
    const filtered = filterImage(bands.rgba, bands.width, bands.height, FILTER_CHOOSERS['least-difference']);
    const png = encodeFiltered(bands.width, bands.height, filtered, { level: 9 });
    expect([...filterTypes(png)]).toEqual(expect.arrayContaining([1, 2, 3, 4]));
    expect(Buffer.from(decodeRgbaPng(png).data).equals(bands.rgba)).toBe(true);
  });
});

const chunk = (type: string, data: Buffer | string = Buffer.alloc(0)): PngChunk => ({
  type,
  data: typeof data === 'string' ? Buffer.from(data, 'latin1') : data,
});

/** An unfiltered, uncompressed PNG of `fixture`, image data split over two IDAT chunks. */
function plainPng({ width, height, rgba }: Fixture, extra: PngChunk[] = [], header = rgbaHeader(width, height)): Buffer {
  const stride = width * 4;
  const rows = Array.from({ length: height }, (_, y) => Buffer.concat([Buffer.of(0), rgba.subarray(y * stride, (y + 1) * stride)]));
  const data = deflateSync(Buffer.concat(rows), { level: 0 });
  const half = data.length >> 1;
  return writeChunks([header, ...extra, chunk('IDAT', data.subarray(0, half)), chunk('IDAT', data.subarray(half)), chunk('IEND')]);
}

const chunkTypes = (png: Buffer) => {
  const types: string[] = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) types.push(png.toString('latin1', at + 4, at + 8));
  return types;
};

describe('optimizePng', () => {
  it('keeps the pixels, blacks out only fully transparent colour, and keeps only chunks that affect colour', () => {
    // Alpha 0 with a colour behind it, alpha 1 with a colour (visible, must stay), opaque.
    const pixels = [
      [9, 8, 7, 0],
      [9, 8, 7, 1],
      [0, 0, 0, 0],
      [255, 176, 64, 255],
    ];
    const fixture = image(4, 3, (x, y, c) => pixels[(x + y) % 4][c]);
    const input = plainPng(fixture, [
      chunk('sRGB', Buffer.of(0)),
      chunk('gAMA', Buffer.from([0, 0, 0xb1, 0x8f])),
      chunk('pHYs', Buffer.from([0, 0, 0x0b, 0x13, 0, 0, 0x0b, 0x13, 1])),
      chunk('tEXt', 'Software\0test'),
    ]);

    const result = optimizePng(input);

    const expected = Buffer.from(fixture.rgba);
    for (let i = 0; i < expected.length; i += 4) if (expected[i + 3] === 0) expected.fill(0, i, i + 3);
    expect(Buffer.from(decodeRgbaPng(result.png).data).equals(expected)).toBe(true);
    expect(result.clearedPixels).toBe(3); // (0,0), (3,1) and (2,2) hold alpha 0 over 9, 8, 7
    expect(chunkTypes(result.png)).toEqual(['IHDR', 'sRGB', 'gAMA', 'IDAT', 'IEND']);
  });

  it.each([
    ['file', 'size'],
    ['stored', 'storedSize'],
  ] as const)('by %s returns the candidate with the least %s', (by, measure) => {
    const result = optimizePng(plainPng(opaqueBands), { by });
    const least = Math.min(...result.candidates.map((c) => c[measure]));
    expect(by === 'file' ? result.png.length : result.storedSize).toBe(least);
    expect(result.candidates.length).toBe(2 * Object.keys(FILTER_CHOOSERS).length);
    expect(Buffer.from(decodeRgbaPng(result.png).data).equals(opaqueBands.rgba)).toBe(true);
  });
});

describe('decodePng refuses what it does not handle', () => {
  const fixture = noise(3, 2);
  const header = (bitDepth: number, colourType: number, interlace: number) => {
    const h = rgbaHeader(3, 2);
    h.data[8] = bitDepth;
    h.data[9] = colourType;
    h.data[12] = interlace;
    return h;
  };
  const good = plainPng(fixture);
  const corrupted = Buffer.from(good);
  corrupted[good.length - 20] ^= 1; // inside the last IDAT's data: its CRC no longer matches

  it.each([
    ['a file that is not a PNG', Buffer.from('GIF89a not a png'), /not a PNG/],
    ['a chunk with a bad CRC', corrupted, /bad CRC/],
    ['truecolour without alpha', plainPng(fixture, [], header(8, 2, 0)), /only 8-bit RGBA/],
    ['16-bit samples', plainPng(fixture, [], header(16, 6, 0)), /only 8-bit RGBA/],
    ['an interlaced image', plainPng(fixture, [], header(8, 6, 1)), /only 8-bit RGBA/],
    ['image data one row short', plainPng(fixture, [], rgbaHeader(3, 3)), /expected 39/],
    ['a file cut before IEND', good.subarray(0, good.length - 12), /end with IEND/],
  ])('%s', (_, png, message) => {
    expect(() => decodePng(png)).toThrow(message);
  });

  it('reads the same file back when nothing is wrong', () => {
    expect(decodePng(good).rgba.equals(fixture.rgba)).toBe(true);
  });
});
