import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { decodeRgbaPng, RGBA8, readPng } from './test-png-reader';

// Reads the committed outputs of make-icons.mjs and checks what a broken run would get
// wrong: image sizes and pixel formats, the containers' byte layout, the raw window icon.

const file = (path: string) => readFileSync(fileURLToPath(new URL(`../../${path}`, import.meta.url)));

const TEAL = { r: 0x06, g: 0x51, b: 0x60 };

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

describe('logo encoding', () => {
  const logo = file('frontend/assets/logo.png');

  it('holds only the image header, image data and end chunks, with black behind full transparency', () => {
    const types: string[] = [];
    for (let at = 8; at < logo.length; at += 12 + logo.readUInt32BE(at)) types.push(logo.toString('latin1', at + 4, at + 8));
    expect(new Set(types)).toEqual(new Set(['IHDR', 'IDAT', 'IEND']));
    const { data } = decodeRgbaPng(logo);
    let colouredTransparent = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i + 3] === 0 && (data[i] | data[i + 1] | data[i + 2]) !== 0) colouredTransparent += 1;
    expect(colouredTransparent).toBe(0);
  });

  it('is stored in under 24,000 bytes by the asset table Brotli', () => {
    // The canvas's own encoding stores in about 41,700 bytes; the re-encoded file in 21,663.
    const stored = brotliCompressSync(logo, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 },
    }).length;
    expect(stored).toBeLessThan(24_000);
  });
});
