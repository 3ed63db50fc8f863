// Renders the logo and the application icon set from the SVG drawings beside this file:
// logo.svg, icon.svg (above 64 px) and icon-small.svg (the pixel-fitted drawing, up to 64 px).
// Usage: node scripts/icons/make-icons.mjs   (needs /usr/bin/chromium; no network)
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { icnsFile, icoFile, pngHeader } from './containers.mjs';
import { decodePng } from './png-codec.mjs';
import { optimizePng } from './png-optimize.mjs';
import { withRenderer } from './render.mjs';

const root = (path) => fileURLToPath(new URL(`../../${path}`, import.meta.url));

const LOGO = { width: 669, height: 838 };
const RGBA = 6;

// Bundle PNGs by file name and side.
const ICON_PNGS = [
  ['icons/32x32.png', 32],
  ['icons/64x64.png', 64],
  ['icons/128x128.png', 128],
  ['icons/128x128@2x.png', 256],
];
// ICNS entry types by side: ic11/ic12/ic13/ic14 are the @2x variants of 16/32/128/256.
const ICNS_ENTRIES = [
  ['ic11', 32],
  ['ic12', 64],
  ['ic07', 128],
  ['ic13', 256],
  ['ic08', 256],
  ['ic14', 512],
  ['ic09', 512],
];
const ICO_SIDES = [16, 32, 48, 256];

function expectPng(name, png, width, height) {
  const header = pngHeader(png);
  if (header.width !== width || header.height !== height || header.bitDepth !== 8 || header.colourType !== RGBA) {
    throw new Error(`${name}: expected ${width}×${height} 8-bit RGBA, got ${JSON.stringify(header)}`);
  }
}

const logoSvg = await readFile(root('scripts/icons/logo.svg'), 'utf8');
const iconSvg = await readFile(root('scripts/icons/icon.svg'), 'utf8');
const iconSmallSvg = await readFile(root('scripts/icons/icon-small.svg'), 'utf8');
// Up to this side the pixel-fitted small drawing is used; above it, the detailed one.
const SMALL_UP_TO = 64;

/**
 * The canvas PNG re-encoded losslessly (see png-optimize.mjs), checked against the pixels the
 * canvas reported: the file must decode to exactly those RGBA bytes.
 */
function optimized(name, rendered, by) {
  const result = optimizePng(rendered.png, { by });
  if (!decodePng(result.png).rgba.equals(rendered.rgba)) throw new Error(`${name}: re-encoded pixels differ from the canvas`);
  console.log(
    `${name}: ${rendered.png.length} -> ${result.png.length} bytes (stored ${result.storedSize}),` +
      ` filters ${result.filters}, zlib ${result.strategy}`,
  );
  return { ...rendered, png: result.png };
}

const outputs = await withRenderer(async (render) => {
  const files = new Map();
  const iconAt = new Map();
  // Bundle icons ship as files, so the smallest file wins.
  const icon = async (side) => {
    if (!iconAt.has(side)) {
      const rendered = await render(side <= SMALL_UP_TO ? iconSmallSvg : iconSvg, side, side);
      iconAt.set(side, optimized(`icon ${side}`, rendered, 'file'));
    }
    return iconAt.get(side);
  };

  // The logo is embedded Brotli-compressed, so the smallest stored size wins.
  const logo = optimized('logo', await render(logoSvg, LOGO.width, LOGO.height), 'stored');
  expectPng('logo', logo.png, LOGO.width, LOGO.height);
  files.set('frontend/assets/logo.png', logo.png);

  for (const [name, side] of ICON_PNGS) {
    const { png } = await icon(side);
    expectPng(name, png, side, side);
    files.set(name, png);
  }

  const small = await icon(32);
  if (small.rgba.length !== 32 * 32 * 4) throw new Error(`32×32 RGBA has ${small.rgba.length} bytes`);
  files.set('icons/32x32.rgba', small.rgba);

  const icns = [];
  for (const [type, side] of ICNS_ENTRIES) icns.push({ type, png: (await icon(side)).png });
  files.set('icons/icon.icns', icnsFile(icns));

  const ico = [];
  for (const side of ICO_SIDES) ico.push((await icon(side)).png);
  files.set('icons/icon.ico', icoFile(ico));
  return files;
});

for (const [path, bytes] of outputs) {
  await mkdir(root(path).replace(/[^/]+$/, ''), { recursive: true });
  await writeFile(root(path), bytes);
  console.log(`${path}: ${bytes.length} bytes`);
}
