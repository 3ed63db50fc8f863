// Rasterises SVG sources with Debian's Chromium (through playwright-core) by drawing them
// into a canvas: the canvas gives both a PNG file and the straight-alpha RGBA pixels.
import { chromium } from 'playwright-core';

export const CHROMIUM = '/usr/bin/chromium';
export const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // Colour management would let the machine's display profile leak into the pixels.
  '--force-color-profile=srgb',
];

/**
 * Runs `work` with a `render(svg, width, height)` function that returns
 * `{ png: Buffer, rgba: Buffer }` for the SVG text scaled to width × height.
 * The browser is closed when `work` settles.
 */
export async function withRenderer(work) {
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS, headless: true });
  try {
    const page = await browser.newPage();
    await page.setContent('<!doctype html><title>render</title>');
    const render = async (svg, width, height) => {
      const out = await page.evaluate(
        async ({ source, w, h }) => {
          const image = new Image();
          image.src = 'data:image/svg+xml;base64,' + btoa(source);
          await image.decode();
          const canvas = document.createElement('canvas');
          canvas.width = w;
          canvas.height = h;
          const context = canvas.getContext('2d', { colorSpace: 'srgb' });
          context.imageSmoothingQuality = 'high';
          context.drawImage(image, 0, 0, w, h);
          const pixels = context.getImageData(0, 0, w, h).data;
          let binary = '';
          for (let i = 0; i < pixels.length; i += 0x8000) {
            binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
          }
          return { png: canvas.toDataURL('image/png'), rgba: btoa(binary) };
        },
        { source: svg, w: width, h: height },
      );
      return {
        png: Buffer.from(out.png.slice(out.png.indexOf(',') + 1), 'base64'),
        rgba: Buffer.from(out.rgba, 'base64'),
      };
    };
    return await work(render);
  } finally {
    await browser.close();
  }
}
