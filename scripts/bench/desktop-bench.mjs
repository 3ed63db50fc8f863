// Cold start, memory and key-to-repaint of three variants, run in interleaved rounds on the
// current X display:
//   app       the benchmark build of the host with the real front end
//   empty     the same host serving an empty document (the web view's own floor)
//   chromium  Debian's Chromium in --app mode on the same front end over loopback HTTP
// Start time: from just before the process is spawned to the arrival of the probe's
// "first-paint" message (both on CLOCK_MONOTONIC). Memory: total Pss of the process tree one
// second after the first paint, and again one second after a scripted reading session.
// Run it inside a session bus (dbus-run-session), as on a desktop. Writes one JSON object with
// every sample to the output file (the session's services may print on standard output). BENCH_VARIANTS (comma-separated) picks the variants.
//
//   node scripts/bench/desktop-bench.mjs <host executable> <dist dir> <output json> [rounds]
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startProbeServer } from './probe-server.mjs';
import { processTree, treeMemory } from './process-memory.mjs';

const [hostPath, distDir, outputPath, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 5);
const probeScript = readFileSync(new URL('./page-probe.js', import.meta.url), 'utf8');
const settleMs = 1000;
const messageTimeoutMs = 60000;
const chromiumFlags = [
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-sandbox', // Chromium refuses to start as root with its sandbox
  '--window-position=0,0',
  '--window-size=1440,900',
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Probe messages of one run, awaited by their first word. */
class Inbox {
  constructor() {
    this.messages = [];
    this.waiters = [];
  }
  add(text, atNs) {
    const message = { word: text.split(' ')[0], args: text.split(' ').slice(1), atNs };
    this.messages.push(message);
    this.waiters = this.waiters.filter((w) => !(w.word === message.word && (w.resolve(message), true)));
  }
  next(word) {
    const found = this.messages.find((m) => m.word === word && !m.taken);
    if (found) {
      found.taken = true;
      return Promise.resolve(found);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no "${word}" from the page`)), messageTimeoutMs);
      this.waiters.push({
        word,
        resolve: (m) => {
          clearTimeout(timer);
          m.taken = true;
          resolve(m);
        },
      });
    });
  }
  all(word) {
    return this.messages.filter((m) => m.word === word);
  }
}

function xdotool(...args) {
  return execFileSync('xdotool', args, { encoding: 'utf8' }).trim();
}

function visibleWindows(...criteria) {
  try {
    return xdotool('search', '--onlyvisible', ...criteria).split('\n').filter(Boolean);
  } catch {
    return []; // not mapped yet
  }
}

// Chromium publishes its process id on its windows; GTK does not always, so the host's window
// is found by its title (one variant runs at a time on the display).
async function windowOf(pid) {
  for (let i = 0; i < 100; i++) {
    const ids = visibleWindows('--pid', String(pid));
    if (ids.length > 0) return ids[ids.length - 1];
    const hosts = visibleWindows('--name', '^Korvandiste$');
    if (hosts.length > 0) return hosts[hosts.length - 1];
    await sleep(100);
  }
  throw new Error(`no window for process ${pid}`);
}

async function stop(child) {
  const tree = processTree(child.pid);
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  await Promise.race([exited, sleep(5000)]);
  for (let i = 0; i < 50; i++) {
    if (tree.every((pid) => !processAlive(pid))) return;
    await sleep(100);
  }
  for (const pid of tree) if (processAlive(pid)) process.kill(pid, 'SIGKILL');
}

// A document portal may still hold a mount under the run's cache directory for a moment after
// the app exits; a directory that stays busy is left behind rather than failing the run.
async function removeDirectory(path) {
  for (let attempt = 0; attempt < 20; attempt++) {
    try {
      rmSync(path, { recursive: true, force: true });
      return;
    } catch {
      await sleep(250);
    }
  }
  process.stderr.write(`left ${path} behind (busy)\n`);
}

function processAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/** Types into the search field, then runs the session; returns the after-session memory. */
async function interact(child, inbox, sample) {
  const window = await windowOf(child.pid);
  xdotool('windowfocus', '--sync', window);
  xdotool('key', '--clearmodifiers', 'F8');
  await inbox.next('search-ready');
  xdotool('type', '--delay', '250', 'senhor');
  const typed = inbox.all('key-repaint');
  for (let i = 0; i < 30 && inbox.all('key-repaint').length < 6; i++) await sleep(100);
  sample.keyRepaintMs = inbox.all('key-repaint').map((m) => Number(m.args[0]));
  void typed;
  xdotool('key', '--clearmodifiers', 'F9');
  const done = await inbox.next('session-done');
  sample.slides = Number(done.args[0]);
  await sleep(settleMs);
  sample.pssAfterSessionKiB = treeMemory(child.pid).totalKiB;
}

async function runHost(variant) {
  const home = mkdtempSync(join(tmpdir(), 'korvandiste-bench-'));
  const env = { ...process.env, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache') };
  delete env.GSK_RENDERER; // the host chooses its renderer itself
  if (variant.startsWith('empty')) env.KORVANDISTE_BENCH_PAGE = 'empty';
  if (variant.endsWith('-accelerated')) {
    // The toolkits' defaults, for comparison: GTK's GL renderer, compositing in the web view.
    env.GSK_RENDERER = 'gl';
    env.KORVANDISTE_BENCH_ACCELERATION = 'always';
  }
  const inbox = new Inbox();
  const startNs = process.hrtime.bigint();
  const child = spawn(hostPath, [], { env, stdio: ['ignore', 'pipe', 'ignore'] });
  let buffered = '';
  child.stdout.setEncoding('utf8');
  child.stdout.on('data', (chunk) => {
    buffered += chunk;
    let end;
    while ((end = buffered.indexOf('\n')) >= 0) {
      const line = buffered.slice(0, end);
      buffered = buffered.slice(end + 1);
      const match = /^korvandiste-bench (\d+) (.*)$/.exec(line);
      if (match) inbox.add(match[2], BigInt(match[1]));
    }
  });
  try {
    return await measure(variant, child, inbox, startNs);
  } finally {
    await stop(child);
    await removeDirectory(home);
  }
}

async function runChromium() {
  const inbox = new Inbox();
  const { server, origin } = await startProbeServer(distDir, probeScript, (text, at) => inbox.add(text, at));
  const profile = mkdtempSync(join(tmpdir(), 'korvandiste-bench-chromium-'));
  const startNs = process.hrtime.bigint();
  const child = spawn('/usr/bin/chromium', [`--app=${origin}/`, `--user-data-dir=${profile}`, ...chromiumFlags], {
    stdio: 'ignore',
  });
  try {
    return await measure('chromium', child, inbox, startNs);
  } finally {
    await stop(child);
    server.close();
    await removeDirectory(profile);
  }
}

async function measure(variant, child, inbox, startNs) {
  const painted = await inbox.next('first-paint');
  const sample = {
    variant,
    firstPaintMs: Number(painted.atNs - startNs) / 1e6,
    items: Number(painted.args[0]),
  };
  await sleep(settleMs);
  const memory = treeMemory(child.pid);
  sample.pssAfterPaintKiB = memory.totalKiB;
  sample.processes = memory.processes.map((p) => `${p.command}:${p.pssKiB}`).join(' ');
  if (!variant.startsWith('empty')) await interact(child, inbox, sample);
  return sample;
}

// One uncounted start of each kind first: services that a desktop session already runs (the
// session bus's portals) start here, not inside a measured round.
for (const variant of ['app', 'chromium']) {
  await (variant === 'chromium' ? runChromium() : runHost(variant));
  process.stderr.write(`warm-up ${variant} done\n`);
}

const samples = [];
// BENCH_VARIANTS may add "app-accelerated" and "empty-accelerated": the host with GTK's GL
// renderer and the web view's compositing, as the toolkits would choose by default.
const order = (process.env.BENCH_VARIANTS ?? 'app,empty,chromium').split(',');
for (let round = 0; round < rounds; round++) {
  // Each round starts with a different variant, so none always runs first.
  const rotated = order.map((_, i) => order[(i + round) % order.length]);
  for (const variant of rotated) {
    const sample = variant === 'chromium' ? await runChromium() : await runHost(variant);
    sample.round = round;
    samples.push(sample);
    process.stderr.write(`round ${round + 1}/${rounds} ${variant}: ${sample.firstPaintMs.toFixed(0)} ms, ` +
      `${(sample.pssAfterPaintKiB / 1024).toFixed(0)} MiB\n`);
  }
}
writeFileSync(outputPath, JSON.stringify({ samples }));
