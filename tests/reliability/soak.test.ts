// Long use of the real app with real input: hundreds of presentations opened, stepped through
// and closed, thousands of keystrokes in the search field, an hour of the frame's one-minute
// clock; the memory of every process of the app measured before and after each phase. Then
// a run of the release executable whose favourites and history must survive a quit and restart.
//
// Input that is being soaked goes through the real pointer and keyboard (xdotool). The page is
// read through WebKitWebDriver on the automation build, with scripts that return plain values
// (no element references are held). The clock hour runs in a session of its own under
// libfaketime at 60 times the real rate, so each real second is a minute of the app's clock.
// KORVANDISTE_SOAK_QUICK=1 does a tenth of every phase (the warm-up stays whole).
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import {
  AppDriver,
  automationBinary,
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
} from '../app/harness';
import {
  captureWhenStill,
  clickAt,
  differingBox,
  measurePageOrigin,
  movePointer,
  pageRect,
  pageSettles,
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
import { formatTable, idleNoise, medianSnapshot, phaseRows, type Row, type Snapshot } from './memory-report';
import { treeMemory } from './process-memory';

const quick = process.env.KORVANDISTE_SOAK_QUICK === '1';
const share = quick ? 0.1 : 1;
const counts = {
  // First use (compiled code, caches, the heap's first growth) takes as long in a quick run.
  warmUpPresentations: 20,
  warmUpKeystrokes: 200,
  presentations: Math.round(300 * share),
  keystrokes: Math.round(3000 * share),
  pageReads: Math.round(1000 * share),
  clockMinutes: Math.round(60 * share),
};
/** The rate of the app's clock in the clock session: one real second is one minute. */
const clockRate = 60;
const libfaketime = '/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1';
const settleMs = quick ? 5_000 : 12_000;
const idleMs = quick ? 10_000 : 30_000;
const outside: Point = { x: 1900, y: 1060 }; // off the window: no hover effects

const rows: Row[] = [];
const log = (line: string) => process.stdout.write(`${line}\n`);

/** Lets the app settle, then the median of three readings of its processes a moment apart. */
async function settledMemory(appPid: number): Promise<Snapshot> {
  await sleep(settleMs);
  const samples = [];
  for (let i = 0; i < 3; i++) {
    samples.push(treeMemory(appPid));
    await sleep(1_500);
  }
  return medianSnapshot(samples);
}

/** A reading during a long phase, without settling: kept for the phase's verdict and shown
 * as PSS and anonymous memory of each process, in MiB. */
function checkpoint(appPid: number, into: Snapshot[], what: string): void {
  const reading = medianSnapshot([treeMemory(appPid)]);
  into.push(reading);
  const sizes = [...reading.values()].map((p) => `${p.command} pss ${(p.pssKiB / 1024).toFixed(1)} anon ${(p.anonKiB / 1024).toFixed(1)}`);
  log(`  ${what}: ${sizes.join(', ')}`);
}

/** A driven automation build with the screen points the phases click. */
interface Session {
  home: AppHome;
  driver: AppDriver;
  window: string;
  origin: Point;
  appPid: number;
  at(selector: string, index?: number): Promise<Point>;
  close(): Promise<void>;
}

/** Starts the automation build, or what binaryFor puts in the new home to start it. */
async function startSession(binaryFor: (home: AppHome) => string = () => automationBinary): Promise<Session> {
  const home = makeAppHome();
  const driver = await AppDriver.start(home, binaryFor(home));
  try {
    await driver.waitForPage();
    const window = await waitForAppWindow();
    const origin = await measurePageOrigin(driver, window);
    const [appPid] = driver.appPids();
    if (appPid === undefined) throw new Error('the driver started no app');
    return {
      home,
      driver,
      window,
      origin,
      appPid,
      at: async (selector, index = 0) => toScreen(origin, rectCentre(await pageRect(driver, selector, index))),
      async close() {
        await driver.close();
        await home.dispose();
      },
    };
  } catch (error) {
    await driver.close();
    await home.dispose();
    throw error;
  }
}

/** A script that starts the automation build with its clock running clockRate times fast. */
function fastClockBinary(home: AppHome): string {
  const wrapper = join(home.root, 'korvandiste-fast-clock');
  writeFileSync(
    wrapper,
    `#!/bin/sh\nLD_PRELOAD=${libfaketime} FAKETIME='+0 x${clockRate}' exec '${automationBinary}' "$@"\n`,
    { mode: 0o755 },
  );
  return wrapper;
}

const shownPage = `return {
  presenting: !!document.querySelector('.presentation'),
  shell: !!document.querySelector('.shell'),
  current: [...document.querySelectorAll('.slide-indicators button')].findIndex((b) => b.classList.contains('current')),
  slides: document.querySelectorAll('.slide-indicators button').length,
  title: document.querySelector('.hymn-detail h1')?.textContent ?? null,
};`;

/**
 * Counts, from the moment it is installed, what the page has subscribed and not unsubscribed:
 * window and document listeners, intervals, pending timeouts and animation frames; and the
 * elements of the document outside the reading view (whose size follows the hymn shown).
 */
const installPageCounters = `
  if (window.__soak) return true;
  const live = { listeners: new Map(), intervals: new Set(), timeouts: new Set(), frames: new Set() };
  const key = (target, type, fn, options) => [target, type, typeof options === 'boolean' ? options : !!options?.capture].join('|');
  for (const [target, name] of [[window, 'window'], [document, 'document']]) {
    const add = target.addEventListener.bind(target);
    const remove = target.removeEventListener.bind(target);
    target.addEventListener = (type, fn, options) => {
      const k = key(name, type, fn, options);
      const fns = live.listeners.get(k) ?? new Set();
      fns.add(fn);
      live.listeners.set(k, fns);
      return add(type, fn, options);
    };
    target.removeEventListener = (type, fn, options) => {
      live.listeners.get(key(name, type, fn, options))?.delete(fn);
      return remove(type, fn, options);
    };
  }
  const [setI, clearI, setT, clearT, raf, caf] = [setInterval, clearInterval, setTimeout, clearTimeout, requestAnimationFrame, cancelAnimationFrame];
  window.setInterval = (...a) => { const id = setI(...a); live.intervals.add(id); return id; };
  window.clearInterval = (id) => { live.intervals.delete(id); return clearI(id); };
  window.setTimeout = (fn, ...a) => { const id = setT((...b) => { live.timeouts.delete(id); return typeof fn === 'function' ? fn(...b) : undefined; }, ...a); live.timeouts.add(id); return id; };
  window.clearTimeout = (id) => { live.timeouts.delete(id); return clearT(id); };
  window.requestAnimationFrame = (fn) => { const id = raf((t) => { live.frames.delete(id); fn(t); }); live.frames.add(id); return id; };
  window.cancelAnimationFrame = (id) => { live.frames.delete(id); return caf(id); };
  window.__soak = live;
  return true;`;
const readPageCounters = `
  const live = window.__soak;
  const detail = document.querySelector('.hymn-detail');
  return {
    listeners: [...live.listeners.values()].reduce((n, fns) => n + fns.size, 0),
    intervals: live.intervals.size,
    timeouts: live.timeouts.size,
    frames: live.frames.size,
    elements: document.querySelectorAll('*').length - (detail ? detail.querySelectorAll('*').length : 0),
  };`;

interface Targets {
  items: Point[];
  present: Point;
  favorite: Point;
  search: Point;
  favoritesSection: Point;
}

/** The screen points of the controls, from the start page of a session. */
async function readTargets(session: Session): Promise<Targets> {
  const visible = await session.driver.execute<number>(
    "return [...document.querySelectorAll('.hymn-sidebar-item')].filter((b) => b.getBoundingClientRect().bottom < innerHeight - 4).length;",
  );
  const items: Point[] = [];
  for (let i = 0; i < Math.min(visible, 12); i++) items.push(await session.at('.hymn-sidebar-item', i));
  const search = await pageRect(session.driver, '.search input');
  return {
    items,
    present: await session.at('.present'),
    favorite: await session.at('.detail-favorite'),
    search: toScreen(session.origin, { x: search.left + 20, y: search.top + search.height / 2 }),
    favoritesSection: await session.at('nav button', 1),
  };
}

/** Opens the hymn of list item `item`, presents it, steps right, closes with Escape; checks
 * through the page that each step happened. */
async function presentationCycle(session: Session, targets: Targets, cycle: number): Promise<void> {
  const { driver, window } = session;
  await clickAt(targets.items[cycle % targets.items.length]!);
  await clickAt(targets.present);
  const opened = await waitForScript<{ slides: number }>(driver, 'the presentation to open', `const page = (() => { ${shownPage} })(); return page.presenting && !page.shell && page;`);
  const steps = 1 + (cycle % 3);
  await pressKeys(window, ...Array<string>(steps).fill('Right'));
  const expected = Math.min(steps, opened.slides - 1);
  const after = await pageSettles(driver, `return (() => { ${shownPage} })().current;`, expected);
  expect(after, `slide after ${steps} steps in cycle ${cycle}`).toBe(expected);
  await pressKeys(window, 'Escape');
  await waitForScript(driver, 'the frame to return', `const page = (() => { ${shownPage} })(); return !page.presenting && page.shell;`);
}

const queries = ['grace', '12', 'amazing', 'SACRED', 'qqzz', 'love', '1', 'jesus', 'deus', 'xyz', 'hora', '179', 'a b'];

/** Types queries into the focused search field and empties it again, until `keystrokes` keys
 * have been pressed; checks the field and the list after each query. */
async function typeQueries(session: Session, keystrokes: number, onProgress?: (done: number) => void): Promise<number> {
  const { driver, window } = session;
  let pressed = 0;
  for (let i = 0; pressed < keystrokes; i++) {
    const query = queries[i % queries.length]!.slice(0, Math.max(1, keystrokes - pressed - 2));
    await typeText(window, query);
    const value = await pageSettles(driver, "return document.querySelector('.search input').value;", query);
    expect(value, `the field after typing query ${i}`).toBe(query);
    await pressKeys(window, 'ctrl+a', 'BackSpace');
    const cleared = await pageSettles(driver, "return [document.querySelector('.search input').value, document.querySelectorAll('.hymn-sidebar-item').length];", ['', 193]);
    expect(cleared, `the field and list after clearing query ${i}`).toEqual(['', 193]);
    const before = pressed;
    pressed += [...query].length + 2;
    const every = Math.max(20, Math.round(keystrokes / 12));
    if (onProgress && Math.floor(before / every) !== Math.floor(pressed / every)) onProgress(pressed);
  }
  return pressed;
}

describe('soak', () => {
  afterAll(() => {
    log('\nmemory by phase and process (MiB; anon: anonymous memory, which decides; allowance: the growth counted as noise)');
    log(formatTable(rows));
  });

  it('presentations, search keystrokes and page reads leave no growth beyond noise', async () => {
    const session = await startSession();
    try {
      const { driver, appPid } = session;
      const targets = await readTargets(session);
      log(`input session: app pid ${appPid}, ${targets.items.length} list items in reach`);

      await driver.execute(installPageCounters);
      const pageCounters = () => driver.execute<Record<string, number>>(readPageCounters);

      // Warm-up: first use fills caches and compiles code; that is not a leak.
      for (let c = 0; c < counts.warmUpPresentations; c++) await presentationCycle(session, targets, c);
      await clickAt(targets.search);
      await typeQueries(session, counts.warmUpKeystrokes);
      await movePointer(outside);
      await sleep(1_000); // the last transitions end
      const startCounters = await pageCounters();
      log(`page after warm-up: ${JSON.stringify(startCounters)}`);

      const baseline = await settledMemory(appPid);
      await sleep(idleMs);
      const idle = await settledMemory(appPid);
      const noise = idleNoise(baseline, idle);
      rows.push(...phaseRows('idle (noise)', baseline, idle, noise, 0));

      let before = idle;
      const t0 = Date.now();
      let checkpoints: Snapshot[] = [];
      for (let c = 0; c < counts.presentations; c++) {
        await presentationCycle(session, targets, c);
        if ((c + 1) % Math.max(1, Math.round(counts.presentations / 12)) === 0) checkpoint(appPid, checkpoints, `presentations ${c + 1}`);
      }
      log(`presentations: ${counts.presentations} in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
      await movePointer(outside);
      await sleep(1_000);
      const afterPresentations = await pageCounters();
      log(`page after the presentations: ${JSON.stringify(afterPresentations)}`);
      expect(afterPresentations, 'subscriptions and elements left by the presentations').toEqual(startCounters);
      let after = await settledMemory(appPid);
      rows.push(...phaseRows(`presentations x${counts.presentations}`, before, after, noise, counts.presentations, checkpoints));

      before = after;
      const t1 = Date.now();
      await clickAt(targets.search);
      checkpoints = [];
      const pressed = await typeQueries(session, counts.keystrokes, (done) => checkpoint(appPid, checkpoints, `keystrokes ${done}`));
      log(`search keystrokes: ${pressed} in ${((Date.now() - t1) / 1000).toFixed(0)} s`);
      await movePointer(outside);
      await sleep(1_000);
      const afterKeystrokes = await pageCounters();
      log(`page after the keystrokes: ${JSON.stringify(afterKeystrokes)}`);
      expect(afterKeystrokes, 'subscriptions and elements left by the keystrokes').toEqual(startCounters);
      after = await settledMemory(appPid);
      rows.push(...phaseRows(`keystrokes x${pressed}`, before, after, noise, pressed, checkpoints));

      // The measuring's own cost: as many page reads as the phases above made, without input.
      before = after;
      for (let r = 0; r < counts.pageReads; r++) await driver.execute(shownPage);
      after = await settledMemory(appPid);
      rows.push(...phaseRows(`page reads x${counts.pageReads}`, before, after, noise, counts.pageReads));

      expect(await driver.execute<boolean>("return !!document.querySelector('.shell');")).toBe(true);
    } finally {
      await session.close();
    }
    const grown = rows.filter((row) => row.verdict === 'GROWTH').map((row) => `${row.phase} ${row.command}`);
    expect(grown, 'processes that grew beyond noise').toEqual([]);
  });

  it('an hour of the one-minute clock advances the history labels and leaves no growth', async () => {
    const session = await startSession(fastClockBinary);
    try {
      const { driver, appPid, at } = session;

      // The page's clock runs at the faked rate: Date.now over two real seconds.
      const pageNow = () => driver.execute<number>('return Date.now();');
      const [a, realA] = [await pageNow(), Date.now()];
      await sleep(2_000);
      const [b, realB] = [await pageNow(), Date.now()];
      const rate = (b - a) / (realB - realA);
      log(`clock session: app pid ${appPid}; page clock rate ${rate.toFixed(1)}x real time`);
      expect(rate).toBeGreaterThan(clockRate * 0.8);

      // Open hymn 2 (the history then holds it with a fresh time) and show the history labels.
      await clickAt(await at('.hymn-sidebar-item', 1));
      await clickAt(await at('nav button', 2));
      await movePointer(outside);
      const label = `return [...document.querySelectorAll('.hymn-sidebar-item')].find((b) => b.querySelector('span').textContent === '2')?.querySelector('.hymn-history-time')?.textContent ?? null;`;
      await waitForScript(driver, 'the history label of hymn 2', label);

      await settledMemory(appPid); // the previous session's processes have gone meanwhile
      const baseline = await settledMemory(appPid);
      await sleep(idleMs / 3);
      const idle = await settledMemory(appPid);
      const noise = idleNoise(baseline, idle);
      rows.push(...phaseRows('clock idle (noise)', baseline, idle, noise, 0));

      // The hour: the labels are read every two real seconds (two app minutes).
      const minutes = (text: string | null): number => {
        if (text === 'Visto agora') return 0;
        const match = /^Visto há (\d+) (minutos?|horas?) atrás$/.exec(text ?? '');
        if (!match) throw new Error(`unexpected label ${JSON.stringify(text)}`);
        return Number(match[1]) * (match[2]!.startsWith('hora') ? 60 : 1);
      };
      // Open hymn 2 again from the history list: its entry is stamped anew, so its label
      // starts again from "Visto agora" and counts the minutes of the hour from there.
      const historyIndex = await driver.execute<number>(
        "return [...document.querySelectorAll('.hymn-sidebar-item > span')].findIndex((s) => s.textContent === '2');",
      );
      await clickAt(await at('.hymn-sidebar-item', historyIndex));
      await movePointer(outside);
      const start = minutes(await driver.execute<string>(label));
      expect(start).toBeLessThanOrEqual(1);
      const seen: number[] = [start];
      const ticksBefore = await driver.execute<number>('return Date.now();');
      const end = Date.now() + (counts.clockMinutes * 60_000) / clockRate;
      const checkpoints: Snapshot[] = [];
      while (Date.now() < end) {
        await sleep(2_000);
        seen.push(minutes(await driver.execute<string>(label)));
        if (seen.length % 3 === 0) checkpoint(appPid, checkpoints, `clock minute ${seen.at(-1)}`);
      }
      const ticksAfter = await driver.execute<number>('return Date.now();');
      log(`clock: ${((ticksAfter - ticksBefore) / 60_000).toFixed(0)} app minutes; labels seen (minutes): ${seen.join(' ')}`);
      const after = await settledMemory(appPid);
      rows.push(...phaseRows(`clock ${counts.clockMinutes} min`, idle, after, noise, counts.clockMinutes, checkpoints));

      // The labels only change when a tick re-renders the list: they must have moved on step
      // by step, never back, to at least the length of the phase.
      expect(seen.every((value, i) => i === 0 || value >= seen[i - 1]!)).toBe(true);
      expect(new Set(seen).size).toBeGreaterThan(Math.min(10, counts.clockMinutes / 3));
      expect(seen.at(-1)! - start).toBeGreaterThanOrEqual(counts.clockMinutes - 2);
    } finally {
      await session.close();
    }
    const grown = rows.filter((row) => row.phase.startsWith('clock') && row.verdict === 'GROWTH');
    expect(grown.map((row) => `${row.phase} ${row.command}`)).toEqual([]);
  });
  it('the release executable keeps favourites and history through use, a quit and a restart', async () => {
    // Where to click and what the restarted app must show, from the automation build: the
    // same window and front end, with the values the release run must end with put in place.
    const expectedFavorites = [1, 3, 6, 8];
    const expectedHistory = [3, 8, 4, 6, 1, 5];
    let targets: Targets;
    let pageArea: { x: number; y: number; width: number; height: number };
    let expected: Capture;
    const reference = await startSession();
    try {
      targets = await readTargets(reference);
      const size = await reference.driver.execute<[number, number]>('return [innerWidth, innerHeight];');
      pageArea = { x: reference.origin.x, y: reference.origin.y, width: size[0], height: size[1] };
      await reference.driver.execute(
        `localStorage.setItem('favorites', arguments[0]);
         localStorage.setItem('history', arguments[1]);
         location.reload();
         return true;`,
        JSON.stringify(expectedFavorites),
        JSON.stringify(expectedHistory.map((id) => ({ id, timestamp: Date.now() }))),
      );
      await reference.driver.waitForPage();
      await clickAt(targets.favoritesSection);
      await movePointer(outside);
      expected = await captureWhenStill(pageArea);
    } finally {
      await reference.close();
    }

    const home = makeAppHome();
    let app: RunningApp | undefined;
    try {
      app = launchApp(releaseBinary, home.env);
      let window = await waitForAppWindow();
      const first = await waitForStoredValues(home);
      expect([first.favorites, JSON.parse(first.history!).map((e: { id: number }) => e.id)]).toEqual(['[1,4]', [1, 3, 5]]);
      await movePointer(outside);
      await captureWhenStill(pageArea); // rendered, type faces in

      const item = (id: number) => targets.items[id - 1]!; // the library lists hymns 1 to 12 first
      const openAndToggle = async (id: number, toggles: number) => {
        await clickAt(item(id));
        for (let t = 0; t < toggles; t++) await clickAt(targets.favorite);
      };
      await openAndToggle(3, 1); // favourites [1,4,3]
      await openAndToggle(6, 1); // [1,4,3,6]
      await openAndToggle(4, 1); // [1,3,6]: 4 was a favourite
      for (let c = 0; c < Math.max(2, counts.presentations / 15); c++) {
        await clickAt(targets.present);
        await sleep(400);
        await pressKeys(window, 'Right', 'Right', 'Left', 'Escape');
        await sleep(400);
      }
      await clickAt(targets.search);
      for (let q = 0; q < Math.max(2, counts.keystrokes / 100); q++) {
        await typeText(window, queries[q % queries.length]!);
        await pressKeys(window, 'ctrl+a', 'BackSpace');
      }
      await openAndToggle(8, 1); // [1,3,6,8]
      await openAndToggle(3, 0);

      const quit = async () => {
        await pressKeys(window, 'ctrl+q');
        const exit = await app!.waitForExit();
        expect(exit).toMatchObject({ code: 0, signal: null });
        expect(faultLines(exit.stderr)).toEqual([]);
        app = undefined;
      };
      const storedLists = async () => {
        const stored = await readLocalStorage(home.dataDir);
        return [JSON.parse(stored.favorites!), JSON.parse(stored.history!).map((e: { id: number }) => e.id)];
      };
      await quit();
      expect(await storedLists()).toEqual([expectedFavorites, expectedHistory]);

      app = launchApp(releaseBinary, home.env);
      window = await waitForAppWindow();
      await waitForStoredValues(home);
      await movePointer(outside);
      await captureWhenStill(pageArea); // rendered: the stored values were on disk already
      await clickAt(targets.favoritesSection);
      await movePointer(outside);
      const restarted = await captureWhenStill(pageArea);
      const regions: [string, Box][] = [
        ['navigation: favourites active, badge 4', { left: 0, top: 0, right: 239, bottom: 899 }],
        ['list panel: hymns 1, 3, 6 and 8', { left: 240, top: 0, right: 487, bottom: 899 }],
        ['reading view header: hymn 1, a favourite', { left: 541, top: 0, right: 1000, bottom: 120 }],
      ];
      const mismatched = regions.filter(([, box]) => differingBox(restarted, expected, box) !== null).map(([name]) => name);
      if (mismatched.length > 0) {
        await saveCapture(restarted, join(home.root, '..', 'soak-restarted.png'));
        await saveCapture(expected, join(home.root, '..', 'soak-expected.png'));
      }
      expect(mismatched, 'regions of the restarted page unlike the expected page').toEqual([]);
      await quit();
      expect(await storedLists()).toEqual([expectedFavorites, expectedHistory]);
      log(`release run: favourites ${JSON.stringify(expectedFavorites)} and history ${JSON.stringify(expectedHistory)} kept through quit and restart`);
    } finally {
      await app?.stop();
      await home.dispose();
    }
  });
});
