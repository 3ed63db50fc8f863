// Renders a contact sheet for judging the drawings by eye: the logo as the views show it
// (a 35 px and a 23 px image with object-fit: contain on the sidebar's dark teal), the same
// magnified pixel for pixel, the logo large on teal and on white, and the icon at its sizes.
// Usage: node scripts/icons/preview.mjs [out.png]   (default /tmp/icons-preview.png)
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM, CHROMIUM_FLAGS, withRenderer } from './render.mjs';

const here = (name) => fileURLToPath(new URL(name, import.meta.url));
const out = process.argv[2] ?? '/tmp/icons-preview.png';
const dataUrl = (png) => 'data:image/png;base64,' + png.toString('base64');

const logoSvg = await readFile(here('logo.svg'), 'utf8');
const iconSvg = await readFile(here('icon.svg'), 'utf8');
const iconSmallSvg = await readFile(here('icon-small.svg'), 'utf8');

const { logo, icons } = await withRenderer(async (render) => ({
  logo: (await render(logoSvg, 669, 838)).png,
  icons: await Promise.all([16, 32, 48, 64, 128, 256].map(async (s) => (await render(s <= 64 ? iconSmallSvg : iconSvg, s, s)).png)),
}));

const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS });
try {
  const page = await browser.newPage({ viewport: { width: 1200, height: 600 } });
  const style = `<style>body{margin:0;padding:16px;background:#e8ecec}
    .row{display:flex;gap:16px;align-items:flex-end;margin-bottom:16px}
    .tile{display:inline-flex;align-items:center;justify-content:center;background:#065160;border-radius:10px}
    .zoom{image-rendering:pixelated}</style>`;
  const tile = (side) =>
    `<span class="tile" style="width:${side + 12}px;height:${side + 12}px">` +
    `<img src="${dataUrl(logo)}" style="width:${side}px;height:${side}px;object-fit:contain"></span>`;

  // Small tiles first, captured as the browser scales them, then shown magnified.
  await page.setContent(`${style}<div class="row" id="small" style="display:inline-flex;margin:0">${tile(35)}${tile(23)}</div>`);
  const small = await page.locator('#small').screenshot();

  await page.setContent(
    `${style}<div class="row"><img class="zoom" src="${dataUrl(small)}" style="height:${47 * 6}px">` +
      `<div>${tile(35)} ${tile(23)}</div>` +
      `<img src="${dataUrl(logo)}" style="height:360px;background:#065160">` +
      `<img src="${dataUrl(logo)}" style="height:360px;background:#fff"></div>` +
      `<div class="row">${icons.map((png) => `<img src="${dataUrl(png)}">`).join('')}` +
      `<img class="zoom" src="${dataUrl(icons[1])}" style="width:192px"></div>`,
  );
  await page.screenshot({ path: out, fullPage: true });
  console.log(`preview: ${out}`);
} finally {
  await browser.close();
}
