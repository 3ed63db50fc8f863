// The reader's state across a real restart of the release executable, driven only from outside
// with the real pointer and keyboard. The automation build lays the page out identically (same
// window, same front end), so it is used once to find where to click and what a fresh start
// with the kept values must look like; what the release app kept is read from its store on disk.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import {
  AppDriver,
  faultLines,
  launchApp,
  makeAppHome,
  pressKeys,
  readLocalStorage,
  releaseBinary,
  sleep,
  waitForAppWindow,
  type AppHome,
  type RunningApp,
} from './harness';
import {
  captureWhenStill,
  clickAt,
  differingBox,
  measurePageOrigin,
  movePointer,
  pageRect,
  pressPointer,
  reachablePoint,
  releasePointer,
  rectCentre,
  saveCapture,
  toScreen,
  typeText,
  waitForScript,
  waitForStoredValues,
  type Box,
  type Capture,
  type Point,
} from './page-input';

/** Screen points of the controls the cases use, read from the automation build. */
interface Targets {
  item: (index: number) => Point;
  favorite: Point;
  settings: Point;
  lyricsSwitch: Point;
  historySection: Point;
  search: Point;
  resizer: Point;
  navToggle: Point;
}

const outside: Point = { x: 1900, y: 1060 }; // off the window: no hover effects in captures
let targets: Targets;
/** What must be back at its start: page regions (inclusive), each compared in cells of
 * cell × cell pixels with a tolerance (see differingBox). */
const regions: [string, Box, number, number][] = [
  ['navigation: expanded, library active, favourites badge 3', { left: 0, top: 0, right: 239, bottom: 899 }, 4, 24],
  // The list's overlay scroll bar (x 488 to 499 below the head) shows for a moment after a start: left out.
  ['list panel: empty search, hymn 1 marked', { left: 240, top: 0, right: 487, bottom: 899 }, 4, 24],
  // The panel's faint right border at x 499, where no text is: compared pixel by pixel.
  ['list panel: 260 px wide', { left: 494, top: 0, right: 505, bottom: 80 }, 1, 8],
  ['reading view header: hymn 1', { left: 541, top: 0, right: 1000, bottom: 120 }, 4, 24],
];
let pageArea: { x: number; y: number; width: number; height: number };
/** A fresh start's page with favourites [1,4,7] and the lyrics switch off. */
let expectedRestart: Capture;
const artefacts = mkdtempSync(join(tmpdir(), 'korvandiste-persistence-'));

beforeAll(async () => {
  const home = makeAppHome();
  const driver = await AppDriver.start(home);
  try {
    await driver.waitForPage();
    const window = await waitForAppWindow();
    const origin = await measurePageOrigin(driver, window);
    const at = async (selector: string, index = 0) => toScreen(origin, rectCentre(await pageRect(driver, selector, index)));
    const items: Point[] = [];
    for (let i = 0; i < 8; i++) items.push(await at('.hymn-sidebar-item', i));
    const search = await pageRect(driver, '.search input');
    const favorite = await at('.detail-favorite');
    const resizer = toScreen(origin, await reachablePoint(driver, '.hymn-sidebar-resizer'));
    const navToggle = await at('.sidebar-toggle');
    const historySection = await at('nav button', 2);
    const settings = await at('.aside-bottom button');
    await clickAt(settings);
    await waitForScript(driver, 'the settings page to open', "return !!document.querySelector('.settings-switch');");
    targets = {
      item: (index) => items[index],
      favorite,
      settings,
      lyricsSwitch: await at('.settings-switch', 1),
      historySection,
      search: toScreen(origin, { x: search.left + 20, y: search.top + search.height / 2 }),
      resizer,
      navToggle,
    };
    const size = await driver.execute<[number, number]>('return [innerWidth, innerHeight];');
    pageArea = { x: origin.x, y: origin.y, width: size[0], height: size[1] };

    await driver.execute(`
      localStorage.setItem('favorites', '[1,4,7]');
      localStorage.setItem('searchLyrics', 'false');
      location.reload();
      return true;`);
    await driver.waitForPage();
    await movePointer(outside);
    expectedRestart = await captureWhenStill(pageArea);
  } finally {
    await driver.close();
    await home.dispose();
  }
});

describe('release executable across a restart', () => {
  let home: AppHome;
  let app: RunningApp | undefined;

  afterEach(async () => {
    await app?.stop();
    await home?.dispose();
  });

  async function start(): Promise<string> {
    app = launchApp(releaseBinary, home.env);
    const window = await waitForAppWindow();
    await waitForStoredValues(home);
    await movePointer(outside);
    await captureWhenStill(pageArea); // rendered, type faces in
    return window;
  }

  async function quit(window: string, keys: string): Promise<void> {
    await pressKeys(window, keys);
    const exit = await app!.waitForExit();
    expect(exit).toMatchObject({ code: 0, signal: null });
    expect(faultLines(exit.stderr)).toEqual([]);
    app = undefined;
  }

  it('keeps favourites, history order and a search switch; starts the rest afresh', async () => {
    home = makeAppHome();
    let window = await start();

    await clickAt(targets.item(2)); // hymn 3
    await clickAt(targets.item(6)); // hymn 7
    await clickAt(targets.favorite); // hymn 7 becomes a favourite
    await clickAt(targets.settings);
    await clickAt(targets.lyricsSwitch); // search in lyrics: off
    // Changes that must not outlive the run: section, search, width, collapse.
    await clickAt(targets.historySection);
    await clickAt(targets.search);
    await typeText(window, 'morning');
    await movePointer(targets.resizer);
    await pressPointer();
    await movePointer({ x: targets.resizer.x + 100, y: targets.resizer.y });
    await movePointer({ x: targets.resizer.x + 200, y: targets.resizer.y });
    await releasePointer();
    await clickAt(targets.navToggle);
    await sleep(700); // the collapse transition, so the state is visibly left as changed
    await movePointer(outside);
    const changed = await captureWhenStill(pageArea);
    // Every region checked after the restart shows the changes before the quit.
    for (const [name, region, cell, tolerance] of regions) {
      expect(differingBox(changed, expectedRestart, region, cell, tolerance), `${name} before the quit`).not.toBeNull();
    }

    await quit(window, 'ctrl+q');
    const stored = await readLocalStorage(home.dataDir);
    expect(stored.favorites).toBe('[1,4,7]');
    const history = JSON.parse(stored.history) as { id: number; timestamp: number }[];
    expect(history.map((entry) => entry.id)).toEqual([7, 3, 1, 5]);
    expect(stored.searchLyrics).toBe('false');
    expect(stored.searchReference).toBe('true');

    window = await start();
    await movePointer(outside);
    const restarted = await captureWhenStill(pageArea);
    await saveCapture(restarted, join(artefacts, 'restarted.png'));
    await saveCapture(expectedRestart, join(artefacts, 'expected.png'));
    // The page of a fresh start with the kept values, region by region.
    for (const [name, region, cell, tolerance] of regions) {
      expect(differingBox(restarted, expectedRestart, region, cell, tolerance), `${name}; see ${artefacts}`).toBeNull();
    }
    await quit(window, 'ctrl+q');
    // The second start read the kept values and wrote them back unchanged.
    const again = await readLocalStorage(home.dataDir);
    expect(again.favorites).toBe('[1,4,7]');
    expect((JSON.parse(again.history) as { id: number }[]).map((entry) => entry.id)).toEqual([7, 3, 1, 5]);
    expect(again.searchLyrics).toBe('false');
  });

  it.each([
    ['ctrl+q', 'Quit'],
    ['ctrl+w', 'Close Window'],
  ])('loses nothing changed just before %s (%s)', async (keys) => {
    home = makeAppHome();
    const window = await start();
    await clickAt(targets.item(4)); // hymn 5 to the head of the history
    await clickAt(targets.favorite); // hymn 5 becomes a favourite
    await clickAt(targets.settings);
    await clickAt(targets.lyricsSwitch);
    await quit(window, keys); // at once: well within a second of the last change

    const stored = await readLocalStorage(home.dataDir);
    expect(stored.favorites).toBe('[1,4,5]');
    expect((JSON.parse(stored.history) as { id: number }[]).map((entry) => entry.id)).toEqual([5, 1, 3]);
    expect(stored.searchLyrics).toBe('false');
  });
});
