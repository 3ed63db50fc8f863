import { inflateSync } from 'node:zlib';
import { expect } from 'vitest';

// A small PNG reader for tests, written apart from the icon scripts' own codec so that a
// fault in one shows up as a mismatch with the other.

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

export const RGBA8 = { bitDepth: 8, colourType: 6 };

export interface PngInfo {
  width: number;
  height: number;
  bitDepth: number;
  colourType: number;
}

export function readPng(bytes: Buffer): PngInfo {
  expect(bytes.subarray(0, 8).equals(PNG_SIGNATURE), 'PNG signature').toBe(true);
  expect(bytes.readUInt32BE(8), 'IHDR length').toBe(13);
  expect(bytes.toString('latin1', 12, 16)).toBe('IHDR');
  // The last chunk is IEND: a truncated or padded image would not end with it.
  expect(bytes.toString('latin1', bytes.length - 8, bytes.length - 4), 'ends with IEND').toBe('IEND');
  return {
    width: bytes.readUInt32BE(16),
    height: bytes.readUInt32BE(20),
    bitDepth: bytes.readUInt8(24),
    colourType: bytes.readUInt8(25),
  };
}

/** Decodes a non-interlaced 8-bit RGBA PNG into straight RGBA bytes and each row's filter type. */
export function decodeRgbaPng(bytes: Buffer): { width: number; height: number; data: Uint8Array; filters: number[] } {
  const { width, height, bitDepth, colourType } = readPng(bytes);
  expect({ bitDepth, colourType, interlace: bytes.readUInt8(28) }).toEqual({ ...RGBA8, interlace: 0 });
  const idat: Buffer[] = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString('latin1', at + 4, at + 8) === 'IDAT') idat.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = 4 * width;
  expect(raw.length, 'image data length').toBe((stride + 1) * height);
  const data = new Uint8Array(stride * height);
  const filters: number[] = [];
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    expect(filter, `row ${y} filter type`).toBeLessThanOrEqual(4);
    filters.push(filter);
    for (let x = 0; x < stride; x += 1) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= 4 ? data[y * stride + x - 4] : 0;
      const up = y > 0 ? data[(y - 1) * stride + x] : 0;
      const upLeft = x >= 4 && y > 0 ? data[(y - 1) * stride + x - 4] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) predictor = paeth(left, up, upLeft);
      data[y * stride + x] = (value + predictor) & 0xff;
    }
  }
  return { width, height, data, filters };
}

function paeth(a: number, b: number, c: number): number {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}
