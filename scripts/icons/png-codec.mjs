// Reading and writing 8-bit RGBA, non-interlaced PNG files: chunks, row filters, zlib data.
// Only what the icon pipeline produces is accepted; anything else is refused, not guessed at.
import { deflateSync, inflateSync } from 'node:zlib';

export const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const RGBA = 6;
const BYTES_PER_PIXEL = 4;

/** Row filter types, in the order of their type byte. */
export const FILTERS = ['none', 'sub', 'up', 'average', 'paeth'];

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/** The chunks of a PNG file as `{ type, data }`, in file order; checks lengths and CRCs. */
export function readChunks(png) {
  if (png.length < 8 || !png.subarray(0, 8).equals(PNG_SIGNATURE)) throw new Error('not a PNG file');
  const chunks = [];
  let at = 8;
  while (at < png.length) {
    if (at + 12 > png.length) throw new Error(`truncated chunk header at ${at}`);
    const length = png.readUInt32BE(at);
    const end = at + 12 + length;
    if (end > png.length) throw new Error(`chunk at ${at} overruns the file`);
    const typeAndData = png.subarray(at + 4, at + 8 + length);
    if (crc32(typeAndData) !== png.readUInt32BE(at + 8 + length)) throw new Error(`bad CRC in chunk at ${at}`);
    chunks.push({ type: png.toString('latin1', at + 4, at + 8), data: Buffer.from(png.subarray(at + 8, at + 8 + length)) });
    at = end;
    if (chunks.at(-1).type === 'IEND') break;
  }
  if (chunks[0]?.type !== 'IHDR' || chunks.at(-1)?.type !== 'IEND') throw new Error('PNG must start with IHDR and end with IEND');
  return chunks;
}

/** A PNG file made of the signature and the given `{ type, data }` chunks. */
export function writeChunks(chunks) {
  const parts = [PNG_SIGNATURE];
  for (const { type, data } of chunks) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    parts.push(head, data, tail);
  }
  return Buffer.concat(parts);
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

/** The prediction of `filter` for byte `x` of a row, from the row and the one above it. */
function predict(filter, row, above, x) {
  const left = x >= BYTES_PER_PIXEL ? row[x - BYTES_PER_PIXEL] : 0;
  const up = above ? above[x] : 0;
  switch (filter) {
    case 0:
      return 0;
    case 1:
      return left;
    case 2:
      return up;
    case 3:
      return (left + up) >> 1;
    case 4:
      return paeth(left, up, above && x >= BYTES_PER_PIXEL ? above[x - BYTES_PER_PIXEL] : 0);
    default:
      throw new Error(`unknown PNG row filter ${filter}`);
  }
}

/** Row `row` (raw pixel bytes) filtered with `filter` against `above` (null for the first row). */
export function filterRow(filter, row, above) {
  const out = Buffer.alloc(row.length);
  for (let x = 0; x < row.length; x += 1) out[x] = (row[x] - predict(filter, row, above, x)) & 0xff;
  return out;
}

/** Decodes an 8-bit RGBA non-interlaced PNG into `{ width, height, rgba, chunks }`. */
export function decodePng(png) {
  const chunks = readChunks(png);
  const ihdr = chunks[0].data;
  const width = ihdr.readUInt32BE(0);
  const height = ihdr.readUInt32BE(4);
  const [bitDepth, colourType, compression, filterMethod, interlace] = ihdr.subarray(8, 13);
  if (bitDepth !== 8 || colourType !== RGBA || compression !== 0 || filterMethod !== 0 || interlace !== 0) {
    throw new Error(`only 8-bit RGBA non-interlaced PNG is handled, got ${JSON.stringify({ bitDepth, colourType, interlace })}`);
  }
  const stride = width * BYTES_PER_PIXEL;
  const raw = inflateSync(Buffer.concat(chunks.filter((c) => c.type === 'IDAT').map((c) => c.data)));
  if (raw.length !== (stride + 1) * height) throw new Error(`image data holds ${raw.length} bytes, expected ${(stride + 1) * height}`);
  const rgba = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = rgba.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rgba.subarray((y - 1) * stride, y * stride) : null;
    for (let x = 0; x < stride; x += 1) row[x] = (source[x] + predict(filter, row, above, x)) & 0xff;
  }
  return { width, height, rgba, chunks };
}

/**
 * The filtered image data (each row prefixed with its filter byte) for `rgba`, with
 * `chooseFilter(y, candidates, previousRows)` picking one of the five filtered versions of
 * row y; `previousRows` is the list of filtered rows chosen so far.
 */
export function filterImage(rgba, width, height, chooseFilter) {
  const stride = width * BYTES_PER_PIXEL;
  const rows = [];
  for (let y = 0; y < height; y += 1) {
    const row = rgba.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rgba.subarray((y - 1) * stride, y * stride) : null;
    const candidates = FILTERS.map((_, filter) => Buffer.concat([Buffer.of(filter), filterRow(filter, row, above)]));
    rows.push(candidates[chooseFilter(y, candidates, rows)]);
  }
  return Buffer.concat(rows);
}

/** An IHDR chunk for an 8-bit RGBA non-interlaced image. */
export function rgbaHeader(width, height) {
  const data = Buffer.alloc(13);
  data.writeUInt32BE(width, 0);
  data.writeUInt32BE(height, 4);
  data.set([8, RGBA, 0, 0, 0], 8);
  return { type: 'IHDR', data };
}

/** A PNG file from already filtered image data, deflated with the given zlib options. */
export function encodeFiltered(width, height, filtered, zlibOptions, extraChunks = []) {
  return writeChunks([
    rgbaHeader(width, height),
    ...extraChunks,
    { type: 'IDAT', data: deflateSync(filtered, zlibOptions) },
    { type: 'IEND', data: Buffer.alloc(0) },
  ]);
}
