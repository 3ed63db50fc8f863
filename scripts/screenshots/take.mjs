#!/usr/bin/env node
// Drives the real app window with xdotool and captures its views with ImageMagick's import.
// Needs an X display (take.sh starts Xvfb when there is none). Without a window manager the
// window sits at 0,0; its menubar sits above the page, so page coordinates are shifted by
// the window height less the page's 900 px.
//
// Usage: scripts/screenshots/take.sh [output-dir]   (KORVANDISTE_BIN overrides the executable)
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const binary = resolve(process.env.KORVANDISTE_BIN ?? 'build/korvandiste');
const outDir = resolve(process.argv[2] ?? 'artifacts/screenshots');
const pageHeight = 900;
const teal = '#065160';

// Page coordinates of the controls, from the fixed sizes of the style sheet at 1440 x 900.
const at = {
  toggleExpanded: [205, 104], // 28px square at the right of the 240px sidebar, under the 60px brand
  toggleCollapsed: [45, 104], // the same, in the 72px sidebar
  library: [100, 152], // section buttons: 45px high, 6px apart, from y = 130
  favorites: [100, 203],
  history: [100, 254],
  settings: [80, 855], // settings button: its bottom 22px above the window's bottom
  search: [380, 47],
  firstItem: [380, 120], // list items start under the 90px head and are about 59px high
  secondItem: [380, 179],
  thirdItem: [380, 239],
  firstSwitch: [1249, 189], // settings switches: right edge of the 860px page, one per row
  secondSwitch: [1249, 275],
  lyrics: [950, 450],
  present: [590, 849], // the "Projectar" button, bottom left of the reading view
};

const run = (command, args) => execFileSync(command, args, { encoding: 'utf8' }).trim();
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(what, test, timeoutMs = 30_000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await pause(250);
  }
}

// The app is the only client of this display with that title. GTK does not always publish the
// process id on its windows, so the title is what finds it.
function findWindow() {
  try {
    return run('xdotool', ['search', '--onlyvisible', '--name', '^Korvandiste$']).split('\n')[0];
  } catch {
    return null;
  }
}

function geometry(windowId) {
  // Lines of KEY=value: WINDOW, X, Y, WIDTH, HEIGHT, SCREEN.
  const fields = Object.fromEntries(
    run('xdotool', ['getwindowgeometry', '--shell', windowId])
      .split('\n')
      .map((line) => line.split('='))
      .map(([name, value]) => [name, Number(value)]),
  );
  return { x: fields.X, y: fields.Y, width: fields.WIDTH, height: fields.HEIGHT };
}

function pixel(x, y) {
  const text = run('import', ['-window', 'root', '-crop', `1x1+${x}+${y}`, '-depth', '8', 'txt:-']);
  return /#([0-9A-F]{6})/i.exec(text)?.[0].toLowerCase() ?? null;
}

async function main() {
  if (!existsSync(binary)) throw new Error(`no executable at ${binary}: build it first (scripts/setup.sh)`);
  mkdirSync(outDir, { recursive: true });
  const home = mkdtempSync(join(tmpdir(), 'korvandiste-shots-'));
  const app = spawn(binary, [], {
    stdio: 'inherit',
    env: {
      ...process.env,
      HOME: home,
      XDG_DATA_HOME: join(home, 'data'),
      XDG_CACHE_HOME: join(home, 'cache'),
      XDG_CONFIG_HOME: join(home, 'config'),
    },
  });
  try {
    const windowId = await waitFor('the app window', () => findWindow());
    let win = geometry(windowId);
    const pageTop = () => win.y + win.height - pageHeight;
    const point = ([x, y]) => [String(win.x + x), String(pageTop() + y)];
    const click = async (where, settleMs = 500) => {
      run('xdotool', ['mousemove', ...point(where), 'click', '1']);
      await pause(settleMs);
    };
    const key = async (name, settleMs = 400) => {
      run('xdotool', ['key', name]);
      await pause(settleMs);
    };
    const type = async (text) => {
      run('xdotool', ['type', '--delay', '40', text]);
      await pause(400);
    };
    const shot = (name) => {
      const file = join(outDir, `${name}.png`);
      run('import', ['-window', 'root', '-crop', `${win.width}x${win.height}+${win.x}+${win.y}`, '+repage', file]);
      console.log(`saved ${file}`);
    };

    console.log(`window ${windowId}: ${win.width}x${win.height} at ${win.x},${win.y}; page starts at y=${pageTop()}`);
    // The page is drawn once the navigation sidebar shows its teal; then give the faces a moment.
    await waitFor('the first paint', () => pixel(win.x + 60, pageTop() + 600) === teal);
    await pause(1500);
    shot('01-library-start');

    await click(at.toggleExpanded, 900);
    shot('02-sidebar-collapsed');
    await click(at.toggleCollapsed, 900);

    // Open three hymns so that the history has entries.
    await click(at.firstItem, 300);
    await click(at.secondItem, 300);
    await click(at.thirdItem, 300);
    await click(at.favorites);
    shot('03-favorites');
    await click(at.history);
    shot('04-history');

    await click(at.settings);
    shot('05-settings');
    // With both switches off the search looks at titles and numbers only, so a number typed
    // into the search field puts that hymn first.
    await click(at.firstSwitch, 400);
    await click(at.secondSwitch, 400);
    shot('05b-settings-switches-off');

    await click(at.library);
    await click(at.search, 200);
    await type('78');
    await click(at.firstItem);
    shot('06-long-hymn-top');
    run('xdotool', ['mousemove', ...point(at.lyrics), 'click', '--repeat', '12', '--delay', '30', '5']);
    await pause(600);
    shot('07-long-hymn-scrolled');

    await click(at.search, 200);
    await key('ctrl+a', 100);
    await type('3');
    await click(at.firstItem);
    await click(at.present, 1200);
    shot('08-presentation-verse');
    await key('Right', 1200);
    shot('09-presentation-chorus');
    await key('Escape', 800);

    run('xdotool', ['windowsize', windowId, '1100', String(win.height)]);
    await pause(1200);
    win = geometry(windowId);
    shot('10-window-1100-wide');
  } finally {
    app.kill('SIGTERM');
    await new Promise((done) => app.once('exit', done));
    rmSync(home, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error instanceof Error ? error.message : error);
  process.exit(1);
});
