// Real pointer and keyboard input aimed at elements of the app's page, and readings of the page
// that the end-to-end suites share. Element positions come from the page (through the driver);
// the page's place on the screen is measured once with the real pointer, not assumed.
import { execFile } from 'node:child_process';
import { expect } from 'vitest';
import {
  AppDriver,
  localStorageFile,
  makeAppHome,
  readLocalStorage,
  sleep,
  waitFor,
  waitForAppWindow,
  windowGeometry,
  xdotool,
  type AppHome,
} from './harness';

export interface Point {
  x: number;
  y: number;
}

/** The stored keys the front end writes back after its first render. */
export const storedKeys = ['favorites', 'history', 'searchReference', 'searchLyrics'] as const;

/**
 * Where the page's (0, 0) lies on the screen. The real pointer is moved onto the window and
 * the page reports where it saw it, so the menubar above the page is measured, not guessed.
 */
export async function measurePageOrigin(driver: AppDriver, windowId: string): Promise<Point> {
  const window = await windowGeometry(windowId);
  await driver.execute(`
    window.__seenPointer = undefined;
    window.__seePointer = (e) => { window.__seenPointer = [e.clientX, e.clientY]; };
    window.addEventListener('pointermove', window.__seePointer, true);
    return true;`);
  // Away first, so that the measured move is a real move wherever the pointer was.
  const probe: Point = { x: window.x + 700, y: window.y + 400 };
  await movePointer({ x: probe.x - 37, y: probe.y - 23 });
  await sleep(100);
  await driver.execute('window.__seenPointer = undefined; return true;');
  await movePointer(probe);
  const seen = await waitFor('the page to see the pointer', async () =>
    (await driver.execute<[number, number] | null>('return window.__seenPointer ?? null;')) ?? undefined,
  5_000);
  await driver.execute(`window.removeEventListener('pointermove', window.__seePointer, true); return true;`);
  return { x: probe.x - seen[0], y: probe.y - seen[1] };
}

export interface PageRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The rectangle of the index-th element matching selector, in page coordinates. */
export async function pageRect(driver: AppDriver, selector: string, index = 0): Promise<PageRect> {
  const rect = await driver.execute<PageRect | null>(
    `const el = document.querySelectorAll(arguments[0])[arguments[1]];
     if (!el) return null;
     const r = el.getBoundingClientRect();
     return { left: r.left, top: r.top, width: r.width, height: r.height };`,
    selector,
    index,
  );
  if (!rect) throw new Error(`no element ${selector} [${index}] on the page`);
  return rect;
}

/**
 * The middle of the part of an element that the pointer can reach on its middle row: where
 * the page's hit test finds the element (or something inside it). A thin handle clipped by
 * its parent is reachable on part of its box only.
 */
export async function reachablePoint(driver: AppDriver, selector: string): Promise<Point> {
  const point = await driver.execute<Point | null>(
    `const el = document.querySelector(arguments[0]);
     if (!el) return null;
     const r = el.getBoundingClientRect();
     const y = r.top + r.height / 2;
     const hits = [];
     for (let x = Math.floor(r.left); x < r.right; x++) if (el.contains(document.elementFromPoint(x, y))) hits.push(x);
     return hits.length ? { x: (hits[0] + hits[hits.length - 1] + 1) / 2, y } : null;`,
    selector,
  );
  if (!point) throw new Error(`the pointer cannot reach ${selector} on its middle row`);
  return point;
}

export function rectCentre(rect: PageRect): Point {
  return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
}

export function toScreen(origin: Point, page: Point): Point {
  return { x: Math.round(origin.x + page.x), y: Math.round(origin.y + page.y) };
}

/** Moves the real pointer and waits until the server has it there. (xdotool's own --sync
 * waits for a change, so it never returns when the pointer is there already.) */
export async function movePointer(screen: Point): Promise<void> {
  await xdotool('mousemove', String(screen.x), String(screen.y));
  await waitFor(`the pointer at ${screen.x},${screen.y}`, async () => {
    const at = await xdotool('getmouselocation', '--shell');
    return at.includes(`X=${screen.x}\n`) && at.includes(`Y=${screen.y}\n`) ? true : undefined;
  }, 5_000, 20);
}

/** Presses the first pointer button where the pointer is, and holds it. */
export async function pressPointer(): Promise<void> {
  await xdotool('mousedown', '1');
}

export async function releasePointer(): Promise<void> {
  await xdotool('mouseup', '1');
}

/** A real click (press and release of the first button) at a screen point. */
export async function clickAt(screen: Point): Promise<void> {
  await movePointer(screen);
  await xdotool('click', '1');
}

/** A real click on the centre of the index-th element matching selector. */
export async function clickElement(
  driver: AppDriver,
  origin: Point,
  selector: string,
  index = 0,
): Promise<void> {
  await clickAt(toScreen(origin, rectCentre(await pageRect(driver, selector, index))));
}

/** Types text with real key presses into the window that has the focus. */
export async function typeText(windowId: string, text: string): Promise<void> {
  await xdotool('windowfocus', '--sync', windowId);
  await xdotool('type', '--clearmodifiers', '--delay', '40', text);
}

/** Waits until a page script returns a truthy value, and returns it. */
export function waitForScript<T>(driver: AppDriver, what: string, script: string, timeoutMs = 10_000): Promise<T> {
  return waitFor(what, async () => (await driver.execute<T>(script)) || undefined, timeoutMs);
}

/** Polls a page expression until it equals the expected value; returns the last value seen. */
export async function pageSettles<T>(driver: AppDriver, script: string, expected: T, timeoutMs = 5_000): Promise<T> {
  let last: T | undefined;
  try {
    await waitFor(
      `the page to give ${JSON.stringify(expected)}`,
      async () => {
        last = await driver.execute<T>(script);
        try {
          expect(last).toEqual(expected);
          return true;
        } catch {
          return undefined;
        }
      },
      timeoutMs,
    );
  } catch {
    // The caller's assertion shows the difference.
  }
  return last as T;
}

/** Waits until the front end has written all its stored values to the data directory. */
export function waitForStoredValues(home: AppHome): Promise<Record<string, string>> {
  return waitFor('the front end to write its stored values', async () => {
    if (!localStorageFile(home.dataDir)) return undefined;
    const stored = await readLocalStorage(home.dataDir);
    return storedKeys.every((key) => key in stored) ? stored : undefined;
  });
}

function runTool(command: string, args: string[]): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    execFile(command, args, { encoding: 'buffer', maxBuffer: 64 * 1024 * 1024, timeout: 20_000 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${command} ${args.join(' ')} failed: ${error.message}${stderr.toString()}`));
      else resolve(stdout);
    });
  });
}

export interface Capture {
  width: number;
  height: number;
  /** Raw RGB, three bytes a pixel, row by row. */
  rgb: Buffer;
}

/** What the X server shows of a screen rectangle (a window's page area, for instance). */
export async function captureScreen(rect: { x: number; y: number; width: number; height: number }): Promise<Capture> {
  const rgb = await runTool('import', [
    '-silent',
    '-window',
    'root',
    '-crop',
    `${rect.width}x${rect.height}+${rect.x}+${rect.y}`,
    '-depth',
    '8',
    'rgb:-',
  ]);
  if (rgb.length !== rect.width * rect.height * 3) throw new Error(`unexpected capture of ${rgb.length} bytes`);
  return { width: rect.width, height: rect.height, rgb };
}

/** Writes a capture as a PNG (to look at it when a comparison fails). */
export async function saveCapture(capture: Capture, file: string): Promise<void> {
  await new Promise<void>((resolve, reject) => {
    const child = execFile(
      'convert',
      ['-size', `${capture.width}x${capture.height}`, '-depth', '8', 'rgb:-', file],
      (error) => (error ? reject(error) : resolve()),
    );
    child.stdin!.end(capture.rgb);
  });
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/**
 * The bounding box of the places where two captures of one size differ, if any; only within
 * the given box (inclusive) when one is given. The captures are compared as averages over
 * cells of cell × cell pixels, and a cell differs when a channel's average differs by more
 * than tolerance: the anti-aliasing of text varies a little from run to run, a changed
 * glyph, colour or edge does not average away. Use cell 1 and tolerance 0 for an exact test.
 */
export function differingBox(a: Capture, b: Capture, within?: Box, cell = 4, tolerance = 24): Box | null {
  if (a.width !== b.width || a.height !== b.height) throw new Error('captures of different sizes');
  const area = within ?? { left: 0, top: 0, right: a.width - 1, bottom: a.height - 1 };
  let box: Box | null = null;
  for (let top = area.top; top <= area.bottom; top += cell) {
    for (let left = area.left; left <= area.right; left += cell) {
      const bottom = Math.min(top + cell - 1, area.bottom);
      const right = Math.min(left + cell - 1, area.right);
      const pixels = (bottom - top + 1) * (right - left + 1);
      let differs = false;
      for (let channel = 0; channel < 3 && !differs; channel++) {
        let sum = 0;
        for (let y = top; y <= bottom; y++) {
          for (let x = left; x <= right; x++) {
            const i = (y * a.width + x) * 3 + channel;
            sum += a.rgb[i] - b.rgb[i];
          }
        }
        differs = Math.abs(sum) / pixels > tolerance;
      }
      if (!differs) continue;
      if (!box) box = { left, top, right, bottom };
      else {
        box.left = Math.min(box.left, left);
        box.right = Math.max(box.right, right);
        box.top = Math.min(box.top, top);
        box.bottom = Math.max(box.bottom, bottom);
      }
    }
  }
  return box;
}

/** Captures until two captures in a row agree (transitions and late type faces settled). */
export async function captureWhenStill(rect: { x: number; y: number; width: number; height: number }): Promise<Capture> {
  let previous = await captureScreen(rect);
  return waitFor('the screen to stop changing', async () => {
    await sleep(400);
    const next = await captureScreen(rect);
    const still = differingBox(previous, next, undefined, 1, 0) === null;
    previous = next;
    return still ? next : undefined;
  }, 20_000, 0);
}

export interface DrivenApp {
  home: AppHome;
  driver: AppDriver;
  window: string;
  /** The page's (0, 0) on the screen. */
  origin: Point;
  /** A real click on the centre of the index-th element matching selector. */
  click(selector: string, index?: number): Promise<void>;
  close(): Promise<void>;
}

/** The automation build on a fresh home, its page rendered and its place on screen measured. */
export async function startDrivenApp(): Promise<DrivenApp> {
  const home = makeAppHome();
  let driver: AppDriver | undefined;
  try {
    driver = await AppDriver.start(home);
    await driver.waitForPage();
    const window = await waitForAppWindow();
    const origin = await measurePageOrigin(driver, window);
    const started = driver;
    return {
      home,
      driver,
      window,
      origin,
      click: (selector, index = 0) => clickElement(started, origin, selector, index),
      async close() {
        await started.close();
        await home.dispose();
      },
    };
  } catch (error) {
    await driver?.close();
    await home.dispose();
    throw error;
  }
}
