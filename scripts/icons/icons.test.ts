import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

// Reads the committed outputs of make-icons.mjs and checks what a broken run would get
// wrong: image sizes and pixel formats, the containers' byte layout, the raw window icon.

const file = (path: string) => readFileSync(fileURLToPath(new URL(`../../${path}`, import.meta.url)));

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const TEAL = { r: 0x06, g: 0x51, b: 0x60 };

interface PngInfo {
  width: number;
  height: number;
  bitDepth: number;
  colourType: number;
}

function readPng(bytes: Buffer): PngInfo {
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

const RGBA8 = { bitDepth: 8, colourType: 6 };

describe('logo and bundle PNGs', () => {
  it.each([
    ['frontend/assets/logo.png', 669, 838],
    ['icons/32x32.png', 32, 32],
    ['icons/64x64.png', 64, 64],
    ['icons/128x128.png', 128, 128],
    ['icons/128x128@2x.png', 256, 256],
  ])('%s is a %i × %i 8-bit RGBA PNG', (path, width, height) => {
    expect(readPng(file(path))).toEqual({ width, height, ...RGBA8 });
  });
});

describe('icon.icns', () => {
  const icns = file('icons/icon.icns');
  // Side of the square image that each entry type stands for.
  const SIDES: Record<string, number> = { ic07: 128, ic08: 256, ic09: 512, ic10: 1024, ic11: 32, ic12: 64, ic13: 256, ic14: 512 };

  function entries() {
    const found: { type: string; png: Buffer }[] = [];
    for (let at = 8; at < icns.length; ) {
      const length = icns.readUInt32BE(at + 4);
      expect(length, `entry at ${at} is longer than its header`).toBeGreaterThan(8);
      expect(at + length, `entry at ${at} overruns the file`).toBeLessThanOrEqual(icns.length);
      found.push({ type: icns.toString('latin1', at, at + 4), png: icns.subarray(at + 8, at + length) });
      at += length;
    }
    return found;
  }

  it('has the magic and a total length equal to the file size', () => {
    expect(icns.toString('latin1', 0, 4)).toBe('icns');
    expect(icns.readUInt32BE(4)).toBe(icns.length);
  });

  it('holds, for each entry, a PNG of the side its type declares', () => {
    const list = entries();
    expect(list.map((e) => e.type)).toEqual(expect.arrayContaining(['ic07', 'ic08', 'ic09']));
    for (const { type, png } of list) {
      expect(SIDES[type], `known entry type ${type}`).toBeDefined();
      expect(readPng(png), type).toEqual({ width: SIDES[type], height: SIDES[type], ...RGBA8 });
    }
  });
});

describe('icon.ico', () => {
  const ico = file('icons/icon.ico');

  it('has a directory whose entries point at PNGs of the declared sizes, back to back', () => {
    expect(ico.readUInt16LE(0), 'reserved').toBe(0);
    expect(ico.readUInt16LE(2), 'type: icon').toBe(1);
    const count = ico.readUInt16LE(4);
    let expectedOffset = 6 + 16 * count;
    const sides: number[] = [];
    for (let i = 0; i < count; i += 1) {
      const at = 6 + 16 * i;
      const side = ico.readUInt8(at) || 256;
      expect(ico.readUInt8(at + 1) || 256, `entry ${i} is square`).toBe(side);
      expect(ico.readUInt16LE(at + 4), `entry ${i} planes`).toBe(1);
      expect(ico.readUInt16LE(at + 6), `entry ${i} bits per pixel`).toBe(32);
      const size = ico.readUInt32LE(at + 8);
      const offset = ico.readUInt32LE(at + 12);
      expect(offset, `entry ${i} offset`).toBe(expectedOffset);
      expect(readPng(ico.subarray(offset, offset + size))).toEqual({ width: side, height: side, ...RGBA8 });
      expectedOffset += size;
      sides.push(side);
    }
    expect(expectedOffset, 'images fill the file exactly').toBe(ico.length);
    expect(sides).toEqual([16, 32, 48, 256]);
  });
});

describe('32x32.rgba window icon', () => {
  const rgba = file('icons/32x32.rgba');
  const pixel = (x: number, y: number) => {
    const at = 4 * (32 * y + x);
    return { r: rgba[at], g: rgba[at + 1], b: rgba[at + 2], a: rgba[at + 3] };
  };

  it('is exactly 32 × 32 × 4 bytes of pixels', () => {
    expect(rgba.length).toBe(4096);
  });

  it.each([
    [0, 0],
    [31, 0],
    [0, 31],
    [31, 31],
  ])('corner (%i, %i) is opaque dark teal', (x, y) => {
    expect(pixel(x, y)).toEqual({ ...TEAL, a: 255 });
  });

  it('is opaque everywhere and shows the white emblem and the gold flame', () => {
    const all = Array.from({ length: 1024 }, (_, i) => pixel(i % 32, Math.floor(i / 32)));
    expect(all.every((p) => p.a === 255)).toBe(true);
    const white = all.filter((p) => p.r > 240 && p.g > 240 && p.b > 240).length;
    // Gold #fbb040: red high, green middle, blue low.
    const gold = all.filter((p) => p.r > 200 && p.g > 140 && p.g < 200 && p.b < 110).length;
    expect(white, 'white emblem pixels').toBeGreaterThan(40);
    expect(gold, 'gold flame pixels').toBeGreaterThan(4);
  });
});

describe('logo transparency', () => {
  it('has transparent corners and opaque white and gold inside', () => {
    // A premultiplied or background-filled export would lose the transparent corners or
    // shift the colours of the drawing's solid areas.
    const pixels = decodeRgbaPng(file('frontend/assets/logo.png'));
    const at = (x: number, y: number) => pixels.data.subarray(4 * (pixels.width * y + x), 4 * (pixels.width * y + x) + 4);
    for (const [x, y] of [
      [0, 0],
      [668, 0],
      [0, 837],
      [668, 837],
    ]) {
      expect(at(x, y)[3], `alpha at (${x}, ${y})`).toBe(0);
    }
    let white = 0;
    let gold = 0;
    for (let i = 0; i < pixels.data.length; i += 4) {
      const [r, g, b, a] = pixels.data.subarray(i, i + 4);
      if (a === 255 && r === 255 && g === 255 && b === 255) white += 1;
      if (a === 255 && r === 0xfb && g === 0xb0 && b === 0x40) gold += 1;
    }
    expect(white, 'opaque white pixels').toBeGreaterThan(10_000);
    expect(gold, 'opaque #fbb040 pixels').toBeGreaterThan(2_000);
  });
});

/** Decodes a non-interlaced 8-bit RGBA PNG into straight RGBA bytes. */
function decodeRgbaPng(bytes: Buffer): { width: number; height: number; data: Uint8Array } {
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
  const data = new Uint8Array(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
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
      else expect(filter, 'PNG row filter').toBe(0);
      data[y * stride + x] = (value + predictor) & 0xff;
    }
  }
  return { width, height, data };
}

function paeth(a: number, b: number, c: number): number {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}
