// Lossless re-encoding of 8-bit RGBA PNG files: same size, same format, same pixels, fewer
// bytes. Tries several row-filter choices and zlib settings and keeps the file that is
// smallest once Brotli-compressed the way the application stores its assets.
import { brotliCompressSync, constants, deflateSync } from 'node:zlib';
import { decodePng, encodeFiltered, filterImage, FILTERS } from './png-codec.mjs';

// Chunks that change how the pixels are shown; every other ancillary chunk (text, time,
// physical size, ...) is dropped.
const COLOUR_CHUNKS = new Set(['cICP', 'iCCP', 'sRGB', 'gAMA', 'cHRM']);

const ZLIB_STRATEGIES = [
  ['default', constants.Z_DEFAULT_STRATEGY],
  ['filtered', constants.Z_FILTERED],
];

/** Bytes the application's asset table stores for a file: Brotli at quality 11, 16 MiB window. */
export function storedSize(bytes) {
  return brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_LGWIN]: 24,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }).length;
}

/**
 * Sets the colour of fully transparent pixels to black (0, 0, 0, 0), in place. Returns how
 * many pixels it changed; they were invisible before and stay invisible.
 */
export function clearTransparentColour(rgba) {
  let changed = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i + 3] === 0 && (rgba[i] | rgba[i + 1] | rgba[i + 2]) !== 0) {
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
      changed += 1;
    }
  }
  return changed;
}

// Filtered bytes read as signed differences: small magnitudes compress best.
function sumOfAbsoluteDifferences(candidate) {
  let sum = 0;
  for (let i = 1; i < candidate.length; i += 1) sum += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
  return sum;
}

function entropy(candidate) {
  const counts = new Uint32Array(256);
  for (let i = 1; i < candidate.length; i += 1) counts[candidate[i]] += 1;
  let bits = 0;
  const n = candidate.length - 1;
  for (const count of counts) if (count) bits -= count * Math.log2(count / n);
  return bits;
}

const indexOfSmallest = (values) => values.reduce((best, v, i) => (v < values[best] ? i : best), 0);

// How many already chosen rows the brute-force choice compresses in front of each candidate,
// so the candidate is judged by what it adds to a realistic dictionary.
const BRUTE_CONTEXT_ROWS = 3;

/** Row filter choosers by name: `(y, candidates, previousRows) => filter index`. */
export const FILTER_CHOOSERS = {
  ...Object.fromEntries(FILTERS.map((name, filter) => [name, () => filter])),
  'least-difference': (_, candidates) => indexOfSmallest(candidates.map(sumOfAbsoluteDifferences)),
  'least-entropy': (_, candidates) => indexOfSmallest(candidates.map(entropy)),
  'smallest-deflate': (_, candidates, previousRows) => {
    const context = Buffer.concat(previousRows.slice(-BRUTE_CONTEXT_ROWS));
    return indexOfSmallest(
      candidates.map((candidate) => deflateSync(Buffer.concat([context, candidate]), { level: 9, memLevel: 9 }).length),
    );
  },
};

/**
 * Re-encodes `png` (an 8-bit RGBA non-interlaced PNG) with the same pixels, except that
 * fully transparent pixels get colour 0. Returns `{ png, storedSize, filters, strategy,
 * clearedPixels, candidates }` for the best candidate; `candidates` lists every tried
 * combination with its sizes. `by: 'stored'` ranks by stored size, then file size (for
 * files the application embeds); `by: 'file'` ranks by file size only (files shipped as
 * they are, such as the bundle icons).
 */
export function optimizePng(png, { by = 'stored', choosers = Object.keys(FILTER_CHOOSERS) } = {}) {
  if (by !== 'stored' && by !== 'file') throw new Error(`unknown ranking ${JSON.stringify(by)}`);
  const better = (a, b) =>
    by === 'file'
      ? a.png.length < b.png.length
      : a.storedSize < b.storedSize || (a.storedSize === b.storedSize && a.png.length < b.png.length);
  const { width, height, rgba, chunks } = decodePng(png);
  const clearedPixels = clearTransparentColour(rgba);
  const colourChunks = chunks.filter((c) => COLOUR_CHUNKS.has(c.type));
  const candidates = [];
  let best = null;
  for (const filters of choosers) {
    const filtered = filterImage(rgba, width, height, FILTER_CHOOSERS[filters]);
    for (const [strategy, zlibStrategy] of ZLIB_STRATEGIES) {
      const out = encodeFiltered(width, height, filtered, { level: 9, memLevel: 9, strategy: zlibStrategy }, colourChunks);
      const candidate = { png: out, storedSize: storedSize(out), filters, strategy };
      candidates.push({ filters, strategy, size: out.length, storedSize: candidate.storedSize });
      if (!best || better(candidate, best)) best = candidate;
    }
  }
  const check = decodePng(best.png);
  if (check.width !== width || check.height !== height || !check.rgba.equals(rgba)) {
    throw new Error('re-encoded PNG does not hold the same pixels');
  }
  return { ...best, clearedPixels, candidates };
}
