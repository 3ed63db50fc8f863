// Faults around the real app's storage and process: writes the storage refuses, a data folder
// that cannot be made, the app killed right after a change, and a second start while one runs.
// The release build is driven from outside with real input and read back from its store on
// disk; the automation build (whose storage lives in memory only) is used once to find where
// to click and to show what the page must look like after each step.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import {
  AppDriver,
  appWindows,
  faultLines,
  launchApp,
  localStorageFile,
  makeAppHome,
  pressKeys,
  processesOfHome,
  readLocalStorage,
  releaseBinary,
  sleep,
  waitFor,
  waitForAppWindow,
  xdotool,
  type AppHome,
  type RunningApp,
} from '../app/harness';
import {
  captureWhenStill,
  clickAt,
  differingBox,
  measurePageOrigin,
  movePointer,
  pageRect,
  rectCentre,
  saveCapture,
  toScreen,
  typeText,
  waitForScript,
  waitForStoredValues,
  type Box,
  type Capture,
  type Point,
} from '../app/page-input';
import { closeStoreCleanly, fillFileSystem, integrityCheck, makeReadOnly, mountTinyFileSystem, unmount } from './fault-storage';

interface Targets {
  item: (index: number) => Point;
  favorite: Point;
  search: Point;
  present: Point;
  section: (index: number) => Point; // 0 library, 1 favourites, 2 history
  settings: Point;
  lyricsSwitch: Point;
  /** Empty space in the reading view: a click there changes nothing. */
  blank: Point;
}

const outside: Point = { x: 1900, y: 1060 }; // off the window: no hover effects in captures
/** Where the captures of a failed comparison go; made at the first failure. */
let artefacts: string | undefined;
let targets: Targets;
let pageArea: { x: number; y: number; width: number; height: number };
/** Page areas left out of comparisons: the search field (its caret blinks) and the strip
 * where the list's overlay scroll bar shows for a moment after the list changes. */
let unsteady: Box[] = [];

/** What a reader does in a session: each step, and a capture of the page after it. */
const sessionSteps: { name: string; act: (window: string) => Promise<void> }[] = [
  { name: 'hymn 7 opened', act: () => clickAt(targets.item(6)) },
  { name: 'hymn 7 marked a favourite', act: () => clickAt(targets.favorite) },
  {
    name: 'search for "morning"',
    act: async (window) => {
      await clickAt(targets.search);
      await typeText(window, 'morning');
      await clickAt(targets.blank); // the field lets go of the focus: no blinking caret
    },
  },
  { name: 'presentation of hymn 7', act: () => clickAt(targets.present) },
];
let sessionReference: Capture[] = [];
/** The page of a first start, before any step. */
let startPage: Capture;

/** The page after a restart, per kept state: the section it is seen in and the stored values. */
const restartViews = {
  favourites: { stored: { favorites: '[1,4,7]' }, view: () => clickAt(targets.section(1)) },
  history: { stored: { history: '[9,1,3,5]' }, view: () => clickAt(targets.section(2)) },
  lyricsOff: { stored: { searchLyrics: 'false' }, view: () => clickAt(targets.settings) },
} as const;
type RestartView = keyof typeof restartViews;
const restartReference = new Map<RestartView, Capture>();

async function capturePage(): Promise<Capture> {
  await movePointer(outside);
  return captureWhenStill(pageArea);
}

/** Where two page captures differ, the unsteady areas left out. */
function pageDifference(a: Capture, b: Capture): Box | null {
  const masked = Buffer.from(b.rgb);
  for (const box of unsteady) {
    for (let y = box.top; y <= box.bottom; y++) {
      const start = (y * a.width + box.left) * 3;
      a.rgb.copy(masked, start, start, (y * a.width + box.right + 1) * 3);
    }
  }
  return differingBox(a, { ...b, rgb: masked });
}

async function expectPage(got: Capture, expected: Capture, name: string): Promise<void> {
  const difference = pageDifference(got, expected);
  if (difference) {
    artefacts ??= mkdtempSync(join(tmpdir(), 'korvandiste-faults-'));
    const base = join(artefacts, name.replace(/\W+/g, '-'));
    await saveCapture(got, `${base}-got.png`);
    await saveCapture(expected, `${base}-expected.png`);
  }
  expect(difference, `${name}: the page differs from the reference (see ${artefacts})`).toBeNull();
}

/** Waits until the page shows what a first start shows (the reader rendered, type faces in). */
async function waitForStartPage(what: string): Promise<void> {
  let last: Capture | undefined;
  await waitFor(`${what}: the page of a first start`, async () => {
    await movePointer(outside);
    last = await captureWhenStill(pageArea);
    return pageDifference(last, startPage) === null ? true : undefined;
  }, 30_000, 200).catch(async (error: Error) => {
    if (last) await expectPage(last, startPage, `${what}: start`);
    throw error;
  });
}

async function runSession(window: string): Promise<Capture[]> {
  const captures: Capture[] = [];
  for (const step of sessionSteps) {
    await step.act(window);
    captures.push(await capturePage());
  }
  await pressKeys(window, 'Escape'); // back from the presentation
  return captures;
}

beforeAll(async () => {
  const home = makeAppHome();
  const driver = await AppDriver.start(home);
  try {
    await driver.waitForPage();
    const window = await waitForAppWindow();
    const origin = await measurePageOrigin(driver, window);
    const at = async (selector: string, index = 0) => toScreen(origin, rectCentre(await pageRect(driver, selector, index)));
    const items: Point[] = [];
    for (let i = 0; i < 10; i++) items.push(await at('.hymn-sidebar-item', i));
    const sections = [await at('nav button', 0), await at('nav button', 1), await at('nav button', 2)];
    const search = await pageRect(driver, '.search input');
    const size = await driver.execute<[number, number]>('return [innerWidth, innerHeight];');
    const firstItem = await pageRect(driver, '.hymn-sidebar-item', 0);
    const listRight = Math.ceil(firstItem.left + firstItem.width);
    unsteady = [
      {
        left: Math.floor(search.left),
        top: Math.floor(search.top),
        right: Math.ceil(search.left + search.width),
        bottom: Math.ceil(search.top + search.height),
      },
      { left: listRight - 14, top: Math.floor(firstItem.top), right: listRight, bottom: size[1] - 1 },
    ];
    const settings = await at('.aside-bottom button');
    await clickAt(settings);
    await waitForScript(driver, 'the settings page', "return !!document.querySelector('.settings-switch');");
    const lyricsSwitch = await at('.settings-switch', 1);
    await clickAt(sections[0]);
    targets = {
      item: (index) => items[index],
      favorite: await at('.detail-favorite'),
      search: toScreen(origin, { x: search.left + 20, y: search.top + search.height / 2 }),
      present: await at('.present'),
      section: (index) => sections[index],
      settings,
      lyricsSwitch,
      blank: toScreen(origin, { x: size[0] - 60, y: size[1] / 2 }),
    };
    pageArea = { x: origin.x, y: origin.y, width: size[0], height: size[1] };

    // The session from a first start, on storage that cannot fail (it lives in memory).
    await driver.execute('localStorage.clear(); location.reload(); return true;');
    await driver.waitForPage();
    startPage = await capturePage();
    sessionReference = await runSession(window);

    for (const [name, { stored, view }] of Object.entries(restartViews)) {
      const values: Record<string, string> = { favorites: '[1,4]', history: '[1,3,5]', searchReference: 'true', searchLyrics: 'true', ...stored };
      await driver.execute(
        'localStorage.clear(); for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v); location.reload(); return true;',
        values,
      );
      await driver.waitForPage();
      await view();
      restartReference.set(name as RestartView, await capturePage());
    }
  } finally {
    await driver.close();
    await home.dispose();
  }
});

let home: AppHome | undefined;
let apps: RunningApp[] = [];

afterEach(async () => {
  for (const app of apps) await app.stop();
  apps = [];
  await home?.dispose();
  home = undefined;
});

function start(env: NodeJS.ProcessEnv): RunningApp {
  const app = launchApp(releaseBinary, env);
  apps.push(app);
  return app;
}

async function quit(app: RunningApp, window: string): Promise<string> {
  await pressKeys(window, 'ctrl+q');
  const exit = await app.waitForExit();
  expect(exit, `exit; stderr:\n${exit.stderr}`).toMatchObject({ code: 0, signal: null });
  return exit.stderr;
}

/** A first start on the home, quit at once: the store then holds the four start-up values. */
async function firstRun(target: AppHome): Promise<Record<string, string>> {
  const app = start(target.env);
  const window = await waitForAppWindow();
  const stored = await waitForStoredValues(target);
  await quit(app, window);
  return stored;
}

async function expectUsableSession(window: string, what: string): Promise<void> {
  await waitForStartPage(what);
  const captures = await runSession(window);
  for (const [i, step] of sessionSteps.entries()) {
    await expectPage(captures[i], sessionReference[i], `${what}: ${step.name}`);
  }
}

const ids = (history: string) => (JSON.parse(history) as { id: number }[]).map((entry) => entry.id);

describe('storage writes refused', () => {
  it.each([
    // Opened on the full disk, WebKitGTK 2.50 read the store as empty and mostly deleted it at
    // the quit; the host leaves the store alone on a disk without room and says so.
    {
      fault: 'data folder on a full file system (ENOSPC)',
      notice: /^Korvandiste: no room left for the data directory (.*) \((\d+) bytes free\); favourites and history will not be kept this session$/,
      prepare: (target: AppHome) => mountTinyFileSystem(join(target.root, 'data'), 2 << 20),
      // The store as a clean close leaves it (whether the first run's quit gets that far
      // varies): the next start must then create the journal files on the full disk.
      apply: async (target: AppHome) => {
        await closeStoreCleanly(localStorageFile(target.dataDir)!);
        return `store closed cleanly, then filled with ${fillFileSystem(join(target.root, 'data'))} more bytes`;
      },
      // SQLite needs room for its shared-memory file even to read the store.
      lift: async (target: AppHome) => rmSync(join(target.root, 'data', 'filler')),
    },
    {
      fault: 'data folder read-only (bind mount)',
      notice: undefined,
      prepare: async () => {},
      apply: async (target: AppHome) => {
        await makeReadOnly(target.dataDir);
        return 'mounted read-only over itself';
      },
      lift: (target: AppHome) => unmount(target.dataDir),
    },
  ])('$fault: the reader stays usable and the store keeps what it held', async ({ fault, notice, prepare, apply, lift }) => {
    home = makeAppHome();
    await prepare(home);
    const before = await firstRun(home);
    const filesBefore = storeFiles(home.dataDir);
    const how = await apply(home);

    const app = start(home.env);
    const window = await waitForAppWindow();
    await expectUsableSession(window, fault);
    const stderr = await quit(app, window);
    await lift(home);

    const after = await readLocalStorage(home.dataDir);
    expect(after, `the store after the session; its files before:\n${filesBefore}after:\n${storeFiles(home.dataDir)}`).toEqual(before);
    const integrity = await integrityCheck(localStorageFile(home.dataDir)!);
    expect(integrity).toBe('ok');
    console.log(
      `${fault} (${how}) → opened hymn 7, marked it a favourite, searched, presented: pages as on working storage; ` +
        `exit 0; store unchanged (favourites ${after.favorites}, history ${JSON.stringify(ids(after.history))}), integrity ${integrity}`,
    );
    const notices = stderr.split('\n').filter((line) => line.startsWith('Korvandiste:'));
    console.log(`  stderr: notices ${JSON.stringify(notices)}, lines flagged ${JSON.stringify(faultLines(stderr))}`);
    if (notice) {
      expect(notices).toHaveLength(1);
      expect(notices[0]).toMatch(notice);
      expect(notice.exec(notices[0])![1]).toBe(home.dataDir);
    } else {
      expect(notices).toEqual([]);
    }
    expect(faultLines(stderr)).toEqual([]);
  });

  it('web storage quota used up: the refused writes leave the reader working', async () => {
    home = makeAppHome();
    const driver = await AppDriver.start(home);
    try {
      await driver.waitForPage();
      const window = await waitForAppWindow();
      const filled = await driver.execute<{ bytes: number; error: string }>(`
        window.__errors = [];
        addEventListener('error', (e) => window.__errors.push(String(e.message)));
        addEventListener('unhandledrejection', (e) => window.__errors.push(String(e.reason)));
        const chunk = 'x'.repeat(64 * 1024);
        let i = 0, error = '';
        try { for (;;) localStorage.setItem('filler' + i++, chunk); }
        catch (e) { error = e.name; }
        for (let size = 32 * 1024; size >= 1; size >>= 1) {
          try { for (;;) localStorage.setItem('filler' + i++, chunk.slice(0, size)); } catch {}
        }
        // The last gap: the longest value one more key can take.
        let lo = 0, hi = 64 * 1024;
        while (lo < hi) {
          const mid = (lo + hi + 1) >> 1;
          try { localStorage.setItem('z', 'x'.repeat(mid)); lo = mid; } catch { hi = mid - 1; }
        }
        try { localStorage.setItem('z', 'x'.repeat(lo)); } catch { localStorage.removeItem('z'); }
        let bytes = 0;
        for (let k = 0; k < localStorage.length; k++) bytes += localStorage.getItem(localStorage.key(k)).length;
        return { bytes, error };`);
      expect(filled.error).toBe('QuotaExceededError');
      const storedFavorites = await driver.execute<string>("return localStorage.getItem('favorites');");
      // A favourite marked now cannot be stored; the page still shows it.
      await clickAt(targets.item(6));
      await clickAt(targets.favorite);
      const seen = await waitForScript<{ active: boolean; badge: string; title: string }>(
        driver,
        'the favourite shown',
        `const button = document.querySelector('.detail-favorite');
         return button?.classList.contains('active') &&
           { active: true, badge: document.querySelectorAll('nav button')[1].textContent.match(/\\d+$/)?.[0], title: document.querySelector('.hymn-detail-header h1')?.textContent.replace(/\\s+/g, ' ') };`,
      );
      expect(seen.badge).toBe('3');
      expect(await driver.execute<string>("return localStorage.getItem('favorites');")).toBe(storedFavorites);
      await clickAt(targets.search);
      await typeText(window, 'morning');
      await clickAt(targets.present);
      const presenting = await waitForScript<boolean>(driver, 'the presentation', "return !!document.querySelector('.presentation');");
      expect(presenting).toBe(true);
      const errors = await driver.execute<string[]>('return window.__errors;');
      expect(errors).toEqual([]);
      console.log(
        `localStorage filled to the quota (${filled.bytes} characters, then ${filled.error}) → favourite marked on "${seen.title}" shown ` +
          `(favourites count ${seen.badge}), stored favourites still ${storedFavorites}; search and presentation work; page errors ${JSON.stringify(errors)}`,
      );
    } finally {
      await driver.close();
    }
  });
});

describe('folders that cannot be made', () => {
  const noticeLines = (stderr: string) => stderr.split('\n').filter((line) => line.startsWith('Korvandiste:'));

  it('data folder blocked by a file: one notice, storage in memory, the reader usable, exit 0', async () => {
    home = makeAppHome();
    const dataHome = home.env.XDG_DATA_HOME!;
    rmSync(dataHome, { recursive: true });
    writeFileSync(dataHome, 'a file where the data folder belongs\n');

    const app = start(home.env);
    const window = await waitForAppWindow();
    await expectUsableSession(window, 'data folder blocked');
    const stderr = await quit(app, window);
    expect(noticeLines(stderr)).toEqual([
      `Korvandiste: cannot create the data directory ${home.dataDir} (Not a directory); favourites and history will not be kept this session`,
    ]);
    expect(faultLines(stderr)).toEqual([]);
    console.log(
      `XDG_DATA_HOME is a file → stderr: "${noticeLines(stderr)[0]}"; opened hymn 7, marked it a favourite, searched, ` +
        'presented: pages as on working storage; exit 0 after Ctrl+Q; no warnings',
    );
  });

  it('cache folder blocked by a file: one notice; the stored values are kept as usual', async () => {
    home = makeAppHome();
    const cacheHome = home.env.XDG_CACHE_HOME!;
    rmSync(cacheHome, { recursive: true });
    writeFileSync(cacheHome, 'a file where the cache folder belongs\n');

    const app = start(home.env);
    const window = await waitForAppWindow();
    await waitForStoredValues(home);
    await waitForStartPage('cache folder blocked');
    await clickAt(targets.item(6));
    await waitFor('hymn 7 at the head of the stored history', async () => {
      const stored = await readLocalStorage(home!.dataDir);
      return stored.history && ids(stored.history)[0] === 7 ? true : undefined;
    });
    const stderr = await quit(app, window);
    const stored = await readLocalStorage(home.dataDir);
    expect(ids(stored.history)).toEqual([7, 1, 3, 5]);
    expect(noticeLines(stderr)).toEqual([
      `Korvandiste: cannot create the cache directory ${home.cacheDir} (Not a directory); downloaded type faces will not be cached this session`,
    ]);
    expect(faultLines(stderr)).toEqual([]);
    const others = stderr.split('\n').filter((line) => line && !line.startsWith('Korvandiste:') && !line.startsWith('dbus-daemon'));
    console.log(
      `XDG_CACHE_HOME is a file → stderr: "${noticeLines(stderr)[0]}"; hymn 7 opened and stored (history ${JSON.stringify(ids(stored.history))}); exit 0`,
    );
    console.log(`  other stderr lines: ${JSON.stringify([...new Set(others)])}`);
  });
});

describe('killed with SIGKILL one second after a change', () => {
  const cases: {
    change: string;
    prepare?: () => Promise<void>;
    act: () => Promise<void>;
    kept: (stored: Record<string, string>) => unknown;
    expected: unknown;
    view: RestartView;
  }[] = [
    {
      change: 'marking hymn 7 a favourite',
      prepare: async () => {
        await clickAt(targets.item(6));
        await waitFor('hymn 7 at the head of the stored history', async () => {
          const stored = await readLocalStorage(home!.dataDir);
          return ids(stored.history)[0] === 7 ? true : undefined;
        });
      },
      act: () => clickAt(targets.favorite),
      kept: (stored) => stored.favorites,
      expected: '[1,4,7]',
      view: 'favourites',
    },
    {
      change: 'opening hymn 9',
      act: () => clickAt(targets.item(8)),
      kept: (stored) => ids(stored.history),
      expected: [9, 1, 3, 5],
      view: 'history',
    },
    {
      change: 'turning search in lyrics off',
      prepare: () => clickAt(targets.settings),
      act: () => clickAt(targets.lyricsSwitch),
      kept: (stored) => stored.searchLyrics,
      expected: 'false',
      view: 'lyricsOff',
    },
  ];

  it.each(cases)('$change: kept on disk and shown after a restart', async ({ change, prepare, act, kept, expected, view }) => {
    home = makeAppHome();
    const app = start(home.env);
    await waitForAppWindow();
    await waitForStoredValues(home);
    await waitForStartPage(change);
    await prepare?.();
    await act();
    await sleep(1_000);
    const host = app.process.pid!;
    app.process.kill('SIGKILL');
    expect(await app.waitForExit()).toMatchObject({ signal: 'SIGKILL' });

    // The web engine's helper processes must not outlive the host.
    const killedAt = Date.now();
    const left = await waitFor('the helper processes to end', () => (processesOfHome(home!.root).length === 0 ? true : undefined), 10_000, 50)
      .then(() => [] as string[])
      .catch(() => processesOfHome(home!.root).map((pid) => `${pid} ${describeProcess(pid)}`));
    expect(left, 'processes left after the host was killed').toEqual([]);
    const helpersGoneMs = Date.now() - killedAt;

    const stored = await readLocalStorage(home.dataDir);
    expect(kept(stored)).toEqual(expected);
    const integrity = await integrityCheck(localStorageFile(home.dataDir)!);
    expect(integrity).toBe('ok');

    const again = start(home.env);
    const window = await waitForAppWindow();
    const reference = restartReference.get(view)!;
    let last: Capture | undefined;
    await waitFor(`the restarted page to show the kept change in ${view}`, async () => {
      await restartViews[view].view();
      last = await capturePage();
      return pageDifference(last, reference) === null ? true : undefined;
    }, 30_000, 200).catch(async (error: Error) => {
      if (last) await expectPage(last, reference, `${change}: restart`);
      throw error;
    });
    const stderr = await quit(again, window);
    expect(faultLines(stderr)).toEqual([]);
    console.log(
      `SIGKILL of the host ${host} 1 s after ${change} → helpers gone ${helpersGoneMs} ms later; on disk ${JSON.stringify(kept(stored))} ` +
        `(integrity ${integrity}); after restart shown in ${view}; restart exits 0 with no warnings`,
    );
  });
});

/** The files of the app's storage folder with their sizes, to show what a fault left. */
function storeFiles(dataDir: string): string {
  try {
    return execFileSync('find', [join(dataDir, 'storage'), '-type', 'f', '-printf', '%s\t%P\n'], { encoding: 'utf8' });
  } catch (error) {
    return `(cannot list: ${(error as Error).message})`;
  }
}

function rootWindow(): string {
  const info = execFileSync('xwininfo', ['-root'], { encoding: 'utf8' });
  const id = /Window id: (0x[0-9a-f]+)/.exec(info)?.[1];
  if (!id) throw new Error(`no root window id in: ${info}`);
  return String(Number.parseInt(id, 16));
}

function describeProcess(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'latin1').replaceAll('\0', ' ').trim();
  } catch {
    return '(gone)';
  }
}

describe('a second start while one runs', () => {
  it('same user, same bus: the second process raises the running window and ends with 0; the store keeps the first one\'s changes', async () => {
    home = makeAppHome();
    const first = start(home.env);
    const window = await waitForAppWindow();
    await waitForStoredValues(home);
    await waitForStartPage('first instance');
    await clickAt(targets.item(6));
    await clickAt(targets.favorite);
    await waitFor('favourites [1,4,7] stored', async () => ((await readLocalStorage(home!.dataDir)).favorites === '[1,4,7]' ? true : undefined));

    // The focus goes elsewhere (there is no window manager: to the root window), so that the
    // hand-over shows: presenting the running window gives it the focus back.
    await xdotool('windowfocus', rootWindow());
    await waitFor('the focus to leave the app', async () => ((await xdotool('getwindowfocus')).trim() !== window ? true : undefined));
    const startedAt = Date.now();
    const second = start(home.env);
    const secondExit = await second.waitForExit(20_000);
    const handOverMs = Date.now() - startedAt;
    expect(secondExit).toMatchObject({ code: 0, signal: null });
    expect(faultLines(secondExit.stderr)).toEqual([]);
    expect(await appWindows()).toEqual([window]);
    await waitFor('the running window to be presented (focused)', async () =>
      (await xdotool('getwindowfocus')).trim() === window ? true : undefined, 5_000);

    // The first one goes on as before.
    await clickAt(targets.item(8));
    await waitFor('hymn 9 at the head of the stored history', async () => (ids((await readLocalStorage(home!.dataDir)).history)[0] === 9 ? true : undefined));
    const stderr = await quit(first, window);
    expect(faultLines(stderr)).toEqual([]);
    const stored = await readLocalStorage(home.dataDir);
    expect(stored.favorites).toBe('[1,4,7]');
    expect(ids(stored.history)).toEqual([9, 7, 1, 3, 5]);
    const integrity = await integrityCheck(localStorageFile(home.dataDir)!);
    expect(integrity).toBe('ok');
    console.log(
      `second start while the first runs (same home, same bus) → second exits 0 after ${handOverMs} ms, the first's window presented (focused again), still one window; ` +
        `store: favourites ${stored.favorites}, history ${JSON.stringify(ids(stored.history))}, integrity ${integrity}`,
    );
  });

  it('another home on the same bus: the second start hands over to the first and keeps nothing of its own', async () => {
    home = makeAppHome();
    const other = makeAppHome();
    try {
      const first = start(home.env);
      const window = await waitForAppWindow();
      await waitForStoredValues(home);
      const second = start(other.env);
      const secondExit = await second.waitForExit(20_000);
      expect(secondExit).toMatchObject({ code: 0, signal: null });
      expect(await appWindows()).toEqual([window]);
      expect(localStorageFile(other.dataDir)).toBeUndefined();
      await quit(first, window);
      console.log(
        'a start with another HOME on the same session bus → exits 0 at once and shows the first home\'s window; its own data folder is never made',
      );
    } finally {
      await other.dispose();
    }
  });

  it('no session bus: each start runs on its own; each keeps its own values and the last write wins', async () => {
    home = makeAppHome();
    const env = { ...home.env, DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/korvandiste-test-bus' };
    const first = start(env);
    const firstWindow = await waitForAppWindow();
    await waitForStoredValues(home);
    await waitForStartPage('first instance without a bus');
    const second = start(env);
    const secondWindow = await waitFor('a second window', async () => (await appWindows()).find((w) => w !== firstWindow));
    await waitForStartPage('second instance without a bus'); // the newer window is on top

    const storedFavourites = (expected: string) =>
      waitFor(`favourites ${expected} stored`, async () => ((await readLocalStorage(home!.dataDir)).favorites === expected ? true : undefined));
    await clickAt(targets.item(6));
    await clickAt(targets.favorite); // the second marks hymn 7
    await storedFavourites('[1,4,7]');
    await xdotool('windowraise', firstWindow);
    await sleep(500);
    await clickAt(targets.item(8));
    await clickAt(targets.favorite); // the first, which never saw hymn 7 marked, marks hymn 9
    await storedFavourites('[1,4,9]');

    const exits = [];
    for (const [app, window] of [[first, firstWindow], [second, secondWindow]] as const) {
      await pressKeys(window, 'ctrl+q');
      exits.push(await app.waitForExit());
    }
    for (const exit of exits) {
      expect(exit).toMatchObject({ code: 0, signal: null });
      expect(faultLines(exit.stderr)).toEqual([]);
    }
    const stored = await readLocalStorage(home.dataDir);
    expect(stored.favorites).toBe('[1,4,9]');
    const integrity = await integrityCheck(localStorageFile(home.dataDir)!);
    expect(integrity).toBe('ok');
    console.log(
      'no session bus, two starts on one home → two windows; the second marked hymn 7 (stored [1,4,7]), then the first, ' +
        `which still had [1,4], marked hymn 9: stored ${stored.favorites}, hymn 7 lost; history ${JSON.stringify(ids(stored.history))}; ` +
        `both exit 0; store integrity ${integrity}`,
    );
  });
});
