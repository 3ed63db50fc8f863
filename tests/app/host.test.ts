// The native host, run for real under X: its window, its exit paths, its storage, its menu
// shortcuts reaching the page, and the internal origin that serves the front end.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  AppDriver,
  automationBinary,
  buildDragSource,
  dragPointer,
  faultLines,
  launchApp,
  makeAppHome,
  openDragSource,
  pressKeys,
  readClipboard,
  readLocalStorage,
  releaseBinary,
  setClipboard,
  sleep,
  startFailureStatus,
  waitFor,
  waitForAppWindow,
  windowGeometry,
  windowIconSizes,
  writeLocalStorage,
  xdotool,
  type AppHome,
  type Exit,
  type RunningApp,
} from './harness';
import { catalogue } from './catalogue';
import { clickAt, toScreen, waitForStoredValues } from './page-input';

/**
 * A private accessibility bus in the home with its registry, as a desktop session provides
 * them (GTK finds the bus's address in AT_SPI_BUS_ADDRESS, or on the X root window).
 */
async function startAccessibilityBus(home: AppHome): Promise<{ address: string; stop(): void }> {
  const address = `unix:path=${join(home.root, 'a11y-bus')}`;
  const env = { ...home.env, AT_SPI_BUS_ADDRESS: address };
  const bus = spawn(
    'dbus-daemon',
    ['--config-file=/usr/share/defaults/at-spi2/accessibility.conf', `--address=${address}`, '--nofork', '--print-address=1'],
    { env, stdio: ['ignore', 'pipe', 'ignore'] },
  );
  await new Promise<void>((resolve, reject) => {
    bus.once('error', reject);
    bus.once('exit', (code) => reject(new Error(`the accessibility bus ended at once (status ${code})`)));
    bus.stdout!.once('data', () => resolve());
  });
  // Started here rather than by the bus on demand, so that it ends with the test.
  const registry = spawn('/usr/libexec/at-spi2-registryd', [], { env, stdio: 'ignore' });
  const stop = () => {
    registry.kill('SIGTERM');
    bus.kill('SIGTERM');
  };
  try {
    await promisify(execFile)('gdbus', ['wait', '--address', address, '--timeout', '10', 'org.a11y.atspi.Registry']);
  } catch (error) {
    stop();
    throw error;
  }
  return { address, stop };
}

describe('release executable', () => {
  let home: AppHome;
  let app: RunningApp | undefined;

  beforeEach(() => {
    home = makeAppHome();
    app = undefined;
  });
  afterEach(async () => {
    await app?.stop();
    await home.dispose();
  });

  it('opens one window titled Korvandiste, 1440 wide with the menubar above the page', async () => {
    app = launchApp(releaseBinary, home.env);
    const window = await waitForAppWindow();
    const geometry = await windowGeometry(window);
    expect(geometry.width).toBe(1440);
    // The page takes 900 of the height; the menubar takes the rest.
    expect(geometry.height).toBeGreaterThan(900);
    expect(geometry.height).toBeLessThan(960);
    expect(await windowIconSizes(window)).toEqual([[32, 32]]);
    // The window's class is the application identifier, which the desktop entry names as its
    // StartupWMClass: a desktop matches the window to the installed entry and icon by it.
    const { stdout } = await promisify(execFile)('xprop', ['-id', window, 'WM_CLASS']);
    expect(stdout.trim()).toBe('WM_CLASS(STRING) = "com.korvandiste.desktop", "com.korvandiste.desktop"');
  });

  it('opens the About window from the application menu and keeps running after it', async () => {
    app = launchApp(releaseBinary, home.env);
    const window = await waitForAppWindow();
    await waitForStoredValues(home);
    // F10 opens the menubar's first menu, whose first item is About Korvandiste.
    await pressKeys(window, 'F10');
    await sleep(500);
    await pressKeys(window, 'Return');
    const about = await waitFor('the About window', async () => {
      const out = await xdotool('search', '--onlyvisible', '--name', '^About Korvandiste$').catch(() => '');
      return out.split('\n').filter(Boolean)[0];
    });
    await pressKeys(about, 'Escape');
    await waitFor('the About window to close', async () => {
      const out = await xdotool('search', '--onlyvisible', '--name', '^About Korvandiste$').catch(() => '');
      return out.trim() === '' ? true : undefined;
    });
    await pressKeys(window, 'ctrl+q');
    expect((await app.waitForExit()).code).toBe(0);
  });

  it.each([
    ['ctrl+w', 'Close Window'],
    ['ctrl+q', 'Quit'],
  ])('exits with status 0 on %s (%s)', async (keys) => {
    app = launchApp(releaseBinary, home.env);
    const window = await waitForAppWindow();
    await waitForStoredValues(home); // the page is up and running
    await pressKeys(window, keys);
    const exit = await app.waitForExit();
    expect(exit).toMatchObject({ code: 0, signal: null });
    expect(faultLines(exit.stderr)).toEqual([]);
  });

  it('with a session bus address that leads nowhere, takes clicks and closes cleanly on ctrl+w', async () => {
    // The accessibility bus stays reachable while the session bus is not: GTK 4.8 then named
    // its accessible objects after the application's missing D-Bus path, printed criticals and
    // crashed when the window closed.
    const accessibilityBus = await startAccessibilityBus(home);
    let exit: Exit;
    try {
      app = launchApp(releaseBinary, {
        ...home.env,
        DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home.root, 'no-session-bus')}`,
        AT_SPI_BUS_ADDRESS: accessibilityBus.address,
      });
      const window = await waitForAppWindow();
      await waitForStoredValues(home);
      const geometry = await windowGeometry(window);
      const page = { x: geometry.x, y: geometry.y + geometry.height - 900 }; // below the menubar
      for (const point of [
        { x: 330, y: 179 }, // the second hymn of the list
        { x: 330, y: 239 }, // the third
        { x: 1336, y: 46 }, // the reader's favourite toggle, for the third
        { x: 90, y: 855 }, // Settings
      ]) {
        await clickAt(toScreen(page, point));
        await sleep(500);
      }
      await pressKeys(window, 'ctrl+w');
      exit = await app.waitForExit();
    } finally {
      accessibilityBus.stop();
    }
    expect(exit).toMatchObject({ code: 0, signal: null });
    expect(faultLines(exit.stderr)).toEqual([]);
    // The clicks reached the page: both hymns were opened and the third became a favourite.
    const [, second, third] = catalogue;
    const stored = await readLocalStorage(home.dataDir);
    const history = JSON.parse(stored.history) as { id: number }[];
    expect(history.slice(0, 2).map((entry) => entry.id)).toEqual([third.id, second.id]);
    expect(JSON.parse(stored.favorites)).toContain(third.id);
  });

  it('keeps the stored values in its data directory and reads them at the next start', async () => {
    app = launchApp(releaseBinary, home.env);
    let window = await waitForAppWindow();
    const first = await waitForStoredValues(home);
    expect(JSON.parse(first.favorites)).toBeInstanceOf(Array);
    await pressKeys(window, 'ctrl+q');
    expect((await app.waitForExit()).code).toBe(0);

    // Values changed while the app was closed must be what the next start reads (and writes
    // back unchanged), not the defaults of a fresh store.
    await writeLocalStorage(home.dataDir, 'favorites', '[7,150]');
    await writeLocalStorage(home.dataDir, 'searchLyrics', 'false');
    app = launchApp(releaseBinary, home.env);
    window = await waitForAppWindow();
    await waitForStoredValues(home);
    await sleep(1_500); // past the front end's write-back after its first render
    await pressKeys(window, 'ctrl+q');
    expect((await app.waitForExit()).code).toBe(0);
    const second = await readLocalStorage(home.dataDir);
    expect(second.favorites).toBe('[7,150]');
    expect(second.searchLyrics).toBe('false');
  });

  it('without a display exits with status 101 and one line saying why', async () => {
    const env = { ...home.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    app = launchApp(releaseBinary, env);
    const exit = await app.waitForExit();
    expect(exit.code).toBe(startFailureStatus);
    expect(exit.stderr).toMatch(/^error while running Korvandiste: \S.*\n$/);
  });

  it('leaves the automation hook out of the release build only', () => {
    const hook = 'webkit_web_context_set_automation_allowed';
    expect(readFileSync(releaseBinary).includes(hook)).toBe(false);
    expect(readFileSync(automationBinary).includes(hook)).toBe(true);
  });
});

describe('automation build, page read through WebKitWebDriver', () => {
  let home: AppHome;
  let driver: AppDriver;
  let window: string;

  beforeEach(async () => {
    home = makeAppHome();
    driver = await AppDriver.start(home);
    await driver.waitForPage();
    window = await waitForAppWindow();
  });
  afterEach(async () => {
    await driver?.close();
    await home.dispose();
  });

  it('loads the index document, style sheet and script from the internal origin', async () => {
    const page = await driver.execute<{
      href: string;
      compatMode: string;
      sheets: { href: string; rules: number }[];
      scripts: string[];
      rootChildren: number;
    }>(`return {
      href: location.href,
      compatMode: document.compatMode,
      sheets: [...document.styleSheets].map((s) => ({ href: s.href, rules: s.cssRules.length })),
      scripts: [...document.scripts].map((s) => s.src),
      rootChildren: document.getElementById('root').childElementCount,
    };`);
    expect(page.href).toBe('korvandiste://app/');
    expect(page.compatMode).toBe('BackCompat'); // the index document has no doctype
    expect(page.scripts).toEqual([expect.stringMatching(/^korvandiste:\/\/app\/assets\/index-[\w-]+\.js$/)]);
    const own = page.sheets.filter((s) => s.href?.startsWith('korvandiste://app/'));
    expect(own).toEqual([
      { href: expect.stringMatching(/^korvandiste:\/\/app\/assets\/index-[\w-]+\.css$/), rules: expect.any(Number) },
    ]);
    expect(own[0].rules).toBeGreaterThan(0);
    expect(page.rootChildren).toBeGreaterThan(0);
  });

  it('gives the page 1440 × 900 at start and never less than 1080 × 700', async () => {
    const pageSize = () => driver.execute<[number, number]>('return [innerWidth, innerHeight];');
    expect(await pageSize()).toEqual([1440, 900]);
    const start = await windowGeometry(window);
    const menubar = start.height - 900;

    const cases = [
      { asked: [800, 600], page: [1080, 700] }, // below the minimum: held at the minimum
      { asked: [1200, 820 + menubar], page: [1200, 820] }, // between: resizable
      { asked: [1000, 900 + menubar], page: [1080, 900] }, // one side below the minimum
    ];
    for (const { asked, page } of cases) {
      await xdotool('windowsize', window, String(asked[0]), String(asked[1]));
      // Poll until the page reaches the expected size; a wrong size shows in the assertion.
      let seen = await pageSize();
      for (let tries = 0; tries < 50 && seen.join() !== page.join(); tries++) {
        await sleep(200);
        seen = await pageSize();
      }
      expect(seen, `window asked for ${asked.join(' × ')}`).toEqual(page);
    }
  });

  it('ignores keyboard zoom: the page keeps its size and scale', async () => {
    const measure = () =>
      driver.execute<[number, number, number]>(
        'return [innerWidth, devicePixelRatio, visualViewport ? visualViewport.scale : 1];',
      );
    const before = await measure();
    expect(before[0]).toBe(1440);
    await pressKeys(window, 'ctrl+plus', 'ctrl+equal', 'ctrl+plus', 'ctrl+minus', 'ctrl+minus', 'ctrl+minus');
    await sleep(500);
    expect(await measure()).toEqual(before);
  });

  it('sends the Edit menu shortcuts to the focused text field of the page, each once', async () => {
    // The reader's search field when the front end has it; a stand-in field otherwise.
    const focused = await driver.execute<boolean>(`
      let field = document.querySelector('input[placeholder="Search title or number..."]');
      if (!field) {
        field = document.createElement('input');
        field.id = 'stand-in-field';
        document.body.prepend(field);
      }
      field.focus();
      window.__field = field;
      return document.activeElement === field && field.value === '';
    `);
    expect(focused).toBe(true);
    const fieldValue = () => driver.execute<string>('return window.__field.value;');

    await setClipboard('Louvai 12');
    await pressKeys(window, 'ctrl+v');
    await waitFor('the paste', async () => ((await fieldValue()) !== '' ? true : undefined), 5_000);
    expect(await fieldValue()).toBe('Louvai 12'); // pasted once, not twice

    await setClipboard('something else');
    await pressKeys(window, 'ctrl+a', 'ctrl+c');
    await waitFor('the copy', async () => ((await readClipboard()) === 'Louvai 12' ? true : undefined), 5_000);
    expect(await fieldValue()).toBe('Louvai 12');

    await pressKeys(window, 'ctrl+a', 'ctrl+x');
    await waitFor('the cut', async () => ((await fieldValue()) === '' ? true : undefined), 5_000);
    expect(await readClipboard()).toBe('Louvai 12');

    await pressKeys(window, 'ctrl+z');
    await waitFor('the undo', async () => ((await fieldValue()) === 'Louvai 12' ? true : undefined), 5_000);
    await pressKeys(window, 'ctrl+shift+z');
    await waitFor('the redo', async () => ((await fieldValue()) === '' ? true : undefined), 5_000);
  });

  it('answers the internal origin with the asset, its media type and two headers only', async () => {
    const answers = await driver.execute<
      { path: string; status: number; headers: [string, string][]; length: number; head: string }[]
    >(`
      const script = new URL(document.scripts[0].src).pathname;
      const logo = new URL(document.querySelector('img[src*="/assets/logo-"]').src).pathname;
      const paths = ['/', '/index.html?query=1#fragment', '/hymns', script,
                     script.replaceAll('-', '%2D'), logo];
      return Promise.all(paths.map(async (path) => {
        const response = await fetch(path);
        const bytes = new Uint8Array(await response.arrayBuffer());
        return {
          path,
          status: response.status,
          headers: [...response.headers.entries()].sort(),
          length: bytes.length,
          head: String.fromCharCode(...bytes.slice(0, 8)),
        };
      }));
    `);
    const [index, withQuery, unknown, script, encoded, logo] = answers;
    const origin = ['access-control-allow-origin', 'korvandiste://app'];
    for (const answer of answers) {
      expect(answer.status, answer.path).toBe(200);
      expect(answer.headers.map(([name]) => name), answer.path).toEqual([
        'access-control-allow-origin',
        'content-type',
      ]);
      expect(answer.headers[0], answer.path).toEqual(origin);
    }
    for (const document of [index, withQuery, unknown]) {
      expect(document.headers[1], document.path).toEqual(['content-type', 'text/html']);
      expect(document.length, document.path).toBe(index.length);
      expect(document.head, document.path).toBe('<script ');
    }
    expect(script.headers[1]).toEqual(['content-type', 'text/javascript']);
    expect(encoded.length).toBe(script.length);
    expect(logo.headers[1]).toEqual(['content-type', 'image/png']); // by its signature
    expect(logo.head).toBe('\x89PNG\r\n\x1a\n');
  });
});

describe('files dropped on the window', () => {
  let home: AppHome;
  let driver: AppDriver;
  let tools: string;
  let dragSource: string;

  beforeAll(async () => {
    tools = mkdtempSync(join(tmpdir(), 'korvandiste-drag-'));
    dragSource = await buildDragSource(tools);
    writeFileSync(join(tools, 'dropped.txt'), 'a file dropped on the window');
  });
  afterAll(() => rmSync(tools, { recursive: true, force: true }));

  beforeEach(async () => {
    home = makeAppHome();
    driver = await AppDriver.start(home);
    await driver.waitForPage();
    await waitForAppWindow();
  });
  afterEach(async () => {
    await driver?.close();
    await home.dispose();
  });

  // Text dragged in the same way reaches the page, which shows that the drags are real.
  it.each([
    { kind: 'text' as const, reachesPage: true },
    { kind: 'file' as const, reachesPage: false },
  ])('a $kind drag reaches the page: $reachesPage', async ({ kind, reachesPage }) => {
    // The page accepts every drag it is shown, so any drop that gets through fires "drop".
    await driver.execute(`
      window.__drags = [];
      for (const type of ['dragover', 'drop']) {
        window.addEventListener(type, (event) => {
          event.preventDefault();
          window.__drags.push(type);
        }, true);
      }
    `);
    const payload = kind === 'file' ? join(tools, 'dropped.txt') : 'Louvai o Salvador';
    const source = await openDragSource(dragSource, kind, payload);
    try {
      await dragPointer({ x: 1700, y: 250 }, { x: 790, y: 425 });
      await sleep(1_000);
    } finally {
      await source.close();
    }
    const page = await driver.execute<{ href: string; drags: string[] }>(
      'return { href: location.href, drags: window.__drags };',
    );
    expect(page.href).toBe('korvandiste://app/'); // still the app, not the dropped file
    if (reachesPage) {
      expect(page.drags).toContain('drop');
    } else {
      expect(page.drags).toEqual([]);
    }
  });
});
