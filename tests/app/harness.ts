// Runs the real Korvandiste executable on the current X display and reaches into it:
// processes and private home directories, X11 windows and real key presses (xdotool),
// the clipboard (xclip), the page through WebKitWebDriver, and the stored values on disk.
//
// The release build (build/korvandiste) is driven only from outside; the automation build
// (build-automation/korvandiste) also lets WebKitWebDriver run scripts in its page. The
// driver's clicks and key presses do not work with GTK 4: press real keys with pressKeys.
import { execFile, spawn, type ChildProcess } from 'node:child_process';
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  statSync,
} from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repositoryRoot = fileURLToPath(new URL('../..', import.meta.url));

/** The executables under test; KORVANDISTE_RELEASE_BINARY / _AUTOMATION_BINARY override. */
export const releaseBinary =
  process.env.KORVANDISTE_RELEASE_BINARY ?? join(repositoryRoot, 'build', 'korvandiste');
export const automationBinary =
  process.env.KORVANDISTE_AUTOMATION_BINARY ??
  join(repositoryRoot, 'build-automation', 'korvandiste');

/** The application's identifier: the name of its folders under the XDG data and cache dirs. */
export const appIdentifier = 'com.korvandiste.desktop';
export const windowTitle = 'Korvandiste';
export const startFailureStatus = 101;

// ---------------------------------------------------------------------------------------
// Waiting

export function sleep(ms: number): Promise<void> {
  return new Promise((done) => setTimeout(done, ms));
}

/** Polls until check returns a value other than undefined, or fails after timeoutMs. */
export async function waitFor<T>(
  what: string,
  check: () => T | undefined | Promise<T | undefined>,
  timeoutMs = 20_000,
  intervalMs = 100,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let lastError: unknown;
  for (;;) {
    try {
      const value = await check();
      if (value !== undefined) return value;
    } catch (error) {
      lastError = error;
    }
    if (Date.now() > deadline) {
      const cause = lastError instanceof Error ? ` (last error: ${lastError.message})` : '';
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}${cause}`);
    }
    await sleep(intervalMs);
  }
}

// ---------------------------------------------------------------------------------------
// A private home per test

export interface AppHome {
  /** The temporary directory holding everything below. */
  root: string;
  /** The environment to start the app (or the driver that starts it) with. */
  env: NodeJS.ProcessEnv;
  /** Where the web view keeps its persistent data, localStorage included. */
  dataDir: string;
  cacheDir: string;
  /** Ends what still runs with this home, then deletes it. */
  dispose(): Promise<void>;
}

/** A fresh HOME and XDG directories, so each case starts like a first start. */
export function makeAppHome(): AppHome {
  const root = mkdtempSync(join(tmpdir(), 'korvandiste-home-'));
  const dirs = {
    HOME: root,
    XDG_DATA_HOME: join(root, 'data'),
    XDG_CACHE_HOME: join(root, 'cache'),
    XDG_CONFIG_HOME: join(root, 'config'),
  };
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true });
  return {
    root,
    env: { ...process.env, ...dirs },
    dataDir: join(dirs.XDG_DATA_HOME, appIdentifier),
    cacheDir: join(dirs.XDG_CACHE_HOME, appIdentifier),
    async dispose() {
      await endProcessesOfHome(root);
      await unmountUnder(root);
      rmSync(root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    },
  };
}

/**
 * Detaches file systems mounted inside a test home. A D-Bus session autolaunched on the X
 * display can start the document portal, which mounts itself on <cache>/doc; once it is gone
 * the mount is left dead ("transport endpoint is not connected") and cannot be removed.
 */
async function unmountUnder(root: string): Promise<void> {
  const mountPoints = readFileSync('/proc/mounts', 'utf8')
    .split('\n')
    .map((line) => line.split(' ')[1])
    .filter((point): point is string => !!point && point.startsWith(`${root}/`));
  for (const point of mountPoints) {
    await run('umount', ['-l', point]).catch(() => run('fusermount', ['-u', '-z', point]));
  }
}

/** Running processes (zombies aside) whose HOME is the given directory. */
export function processesOfHome(root: string): number[] {
  const marker = `\0HOME=${root}\0`;
  const pids: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const pid = Number(entry);
    try {
      if (`\0${readFileSync(`/proc/${pid}/environ`, 'latin1')}`.includes(marker) && processAlive(pid)) {
        pids.push(pid);
      }
    } catch {
      // Gone meanwhile, or not ours to read.
    }
  }
  return pids;
}

/**
 * Waits for every process started with this home (the app and the web engine's helper
 * processes, which outlive the app by a moment) to end, and kills what is left after 10 s.
 */
async function endProcessesOfHome(root: string): Promise<void> {
  await waitFor('the processes of a test home to end', () =>
    processesOfHome(root).length === 0 ? true : undefined, 10_000, 100).catch(() => {
    for (const pid of processesOfHome(root)) process.kill(pid, 'SIGKILL');
  });
}

// ---------------------------------------------------------------------------------------
// The app's process

export interface Exit {
  code: number | null;
  signal: NodeJS.Signals | null;
  stderr: string;
}

export interface RunningApp {
  process: ChildProcess;
  /** Everything written to standard error so far. */
  stderr(): string;
  /** Settles when the process has ended. */
  exited: Promise<Exit>;
  /** Waits for the process to end by itself, or fails after timeoutMs. */
  waitForExit(timeoutMs?: number): Promise<Exit>;
  /** Ends the process (SIGTERM, then SIGKILL) if it still runs. */
  stop(): Promise<Exit>;
}

export function launchApp(binary: string, env: NodeJS.ProcessEnv): RunningApp {
  if (!existsSync(binary)) throw new Error(`no executable at ${binary}: build it first`);
  const child = spawn(binary, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr!.setEncoding('utf8');
  child.stderr!.on('data', (chunk: string) => (stderr += chunk));
  const exited = new Promise<Exit>((done) => {
    child.on('exit', (code, signal) => {
      // Let the rest of standard error arrive before reporting.
      child.stderr!.once('close', () => done({ code, signal, stderr }));
      if (child.stderr!.closed) done({ code, signal, stderr });
    });
  });
  let ended = false;
  void exited.then(() => (ended = true));
  const waitForExit = (timeoutMs = 15_000) =>
    Promise.race([
      exited,
      sleep(timeoutMs).then(() => {
        throw new Error(`the app did not exit within ${timeoutMs} ms; stderr:\n${stderr}`);
      }),
    ]);
  return {
    process: child,
    stderr: () => stderr,
    exited,
    waitForExit,
    async stop() {
      if (!ended) {
        child.kill('SIGTERM');
        const killer = setTimeout(() => child.kill('SIGKILL'), 3_000);
        await exited;
        clearTimeout(killer);
      }
      return exited;
    },
  };
}

/** Lines of standard error that point at a fault of the app, not of the machine it runs on. */
export function faultLines(stderr: string): string[] {
  const environmental = [
    /Unable to acquire session bus/, // no D-Bus session on a bare X server
    /Can't connect to a11y bus/,
  ];
  return stderr
    .split('\n')
    .filter((line) => /CRITICAL|WARNING|ERROR/.test(line))
    .filter((line) => !environmental.some((pattern) => pattern.test(line)));
}

// ---------------------------------------------------------------------------------------
// X11: windows, keys and the clipboard

function run(command: string, args: string[], timeoutMs = 10_000, input?: string): Promise<string> {
  return new Promise((resolve, reject) => {
    const child = execFile(command, args, { timeout: timeoutMs }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${command} ${args.join(' ')} failed: ${error.message}${stderr}`));
      else resolve(stdout);
    });
    if (input !== undefined) child.stdin!.end(input);
  });
}

export function xdotool(...args: string[]): Promise<string> {
  return run('xdotool', args);
}

/** The ids of the visible windows titled exactly "Korvandiste". */
export async function appWindows(): Promise<string[]> {
  try {
    const out = await run('xdotool', ['search', '--onlyvisible', '--name', `^${windowTitle}$`]);
    return out.split('\n').filter(Boolean);
  } catch {
    return []; // xdotool search fails when nothing matches
  }
}

/** Waits until exactly one app window is shown and returns its id. */
export function waitForAppWindow(timeoutMs = 30_000): Promise<string> {
  return waitFor(
    'one visible window titled Korvandiste',
    async () => {
      const windows = await appWindows();
      return windows.length === 1 ? windows[0] : undefined;
    },
    timeoutMs,
    200,
  );
}

export interface Geometry {
  x: number;
  y: number;
  width: number;
  height: number;
}

export async function windowGeometry(windowId: string): Promise<Geometry> {
  const out = await xdotool('getwindowgeometry', '--shell', windowId);
  const field = (name: string) => {
    const match = new RegExp(`^${name}=(-?\\d+)$`, 'm').exec(out);
    if (!match) throw new Error(`no ${name} in xdotool's answer: ${out}`);
    return Number(match[1]);
  };
  return { x: field('X'), y: field('Y'), width: field('WIDTH'), height: field('HEIGHT') };
}

/**
 * Gives the window the keyboard focus and presses real keys (XTEST), one xdotool key name
 * each ("ctrl+v", "ctrl+shift+z"). With no window manager, focus is set directly.
 */
export async function pressKeys(windowId: string, ...keys: string[]): Promise<void> {
  await xdotool('windowfocus', '--sync', windowId);
  await xdotool('key', '--clearmodifiers', '--delay', '60', ...keys);
}

export async function setClipboard(text: string): Promise<void> {
  // xclip stays behind to serve the selection until another owner takes it.
  await new Promise<void>((resolve, reject) => {
    const child = spawn('xclip', ['-selection', 'clipboard', '-in'], {
      stdio: ['pipe', 'ignore', 'ignore'],
      detached: true,
    });
    child.on('error', reject);
    child.stdin.end(text, () => resolve());
    child.unref();
  });
  await waitFor('the clipboard to hold the text', async () =>
    (await readClipboard()) === text ? true : undefined,
  );
}

export function readClipboard(): Promise<string> {
  return run('xclip', ['-selection', 'clipboard', '-out']);
}

/** The icon the window system shows for a window: width and height of each size offered. */
export async function windowIconSizes(windowId: string): Promise<[number, number][]> {
  // xprop draws each icon and heads it "Icon (W x H):".
  const out = await run('xprop', ['-id', windowId, '_NET_WM_ICON']);
  return [...out.matchAll(/Icon \((\d+) x (\d+)\)/g)].map((m) => [Number(m[1]), Number(m[2])]);
}

// ---------------------------------------------------------------------------------------
// Drag and drop from another application

const dragSourceSource = join(repositoryRoot, 'tests', 'app', 'fixtures', 'drag-source.c');

/** Compiles the small GTK drag source used to drop things on the app; returns its path. */
export async function buildDragSource(outDir: string): Promise<string> {
  const binary = join(outDir, 'drag-source');
  const flags = (await run('pkg-config', ['--cflags', '--libs', 'gtk4'])).trim().split(/\s+/);
  await run('cc', ['-o', binary, dragSourceSource, ...flags], 60_000);
  return binary;
}

export interface DragSource {
  windowId: string;
  close(): Promise<void>;
}

/**
 * Opens a window that offers a file ("file", payload: its path) or plain text ("text") to
 * drag, and moves it to the right of the app's window.
 */
export async function openDragSource(
  binary: string,
  kind: 'file' | 'text',
  payload: string,
  at = { x: 1550, y: 100 },
): Promise<DragSource> {
  const child = spawn(binary, [kind, payload], { stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise<void>((resolve, reject) => {
    child.once('error', reject);
    child.stdout!.once('data', () => resolve());
  });
  const windowId = await waitFor('the drag source window', async () => {
    const out = await run('xdotool', ['search', '--onlyvisible', '--name', '^drag-source$']).catch(() => '');
    return out.split('\n').filter(Boolean)[0];
  });
  await xdotool('windowmove', '--sync', windowId, String(at.x), String(at.y));
  return {
    windowId,
    async close() {
      child.kill('SIGTERM');
      if (child.exitCode === null) await new Promise((done) => child.once('exit', done));
    },
  };
}

/** Drags with the real pointer from one screen point to another, in steps, and releases. */
export async function dragPointer(
  from: { x: number; y: number },
  to: { x: number; y: number },
): Promise<void> {
  const path: [number, number][] = [
    // Small moves first, past GTK's drag threshold, so the source starts the drag.
    [from.x - 10, from.y],
    [from.x - 30, from.y + 10],
  ];
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    path.push([
      Math.round(from.x + ((to.x - from.x) * i) / steps),
      Math.round(from.y + ((to.y - from.y) * i) / steps),
    ]);
  }
  // A few moves over the target, so the drop site has answered before the release.
  path.push([to.x + 5, to.y + 5], [to.x, to.y]);
  await xdotool('mousemove', '--sync', String(from.x), String(from.y));
  await xdotool('mousedown', '1');
  for (const [x, y] of path) {
    await xdotool('mousemove', '--sync', String(x), String(y));
    await sleep(150);
  }
  await sleep(300);
  await xdotool('mouseup', '1');
}

// ---------------------------------------------------------------------------------------
// WebKitWebDriver

function processAlive(pid: number): boolean {
  try {
    // A zombie (ended, not yet reaped by the driver) counts as ended.
    return !/^\S+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => resolve(typeof address === 'object' && address ? address.port : 0));
    });
  });
}

interface WireReply {
  value: unknown;
}

/**
 * A WebDriver session on the automation build: WebKitWebDriver starts the app itself, with
 * the home's environment, and the app opens the session's page in its own window.
 */
export class AppDriver {
  private constructor(
    private readonly base: string,
    private readonly sessionId: string,
    private readonly driver: ChildProcess,
    private readonly driverLog: () => string,
  ) {}

  static async start(home: AppHome, binary = automationBinary): Promise<AppDriver> {
    if (!existsSync(binary)) throw new Error(`no executable at ${binary}: build it first`);
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      env: home.env,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let log = '';
    const failedToStart = new Promise<never>((_, reject) =>
      driver.once('error', (error) => reject(new Error(`cannot run WebKitWebDriver: ${error.message}`))),
    );
    failedToStart.catch(() => {}); // observed through the race below
    driver.stdout!.on('data', (chunk) => (log += chunk));
    driver.stderr!.on('data', (chunk) => (log += chunk));
    const base = `http://127.0.0.1:${port}`;
    try {
      await Promise.race([
        failedToStart,
        waitFor('WebKitWebDriver to listen', async () => {
          const reply = await fetch(`${base}/status`, { signal: AbortSignal.timeout(1_000) });
          return reply.ok ? true : undefined;
        }),
      ]);
      // Without the app's automation hook this request never returns: the timeout says so.
      const reply = await fetch(`${base}/session`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
        }),
        signal: AbortSignal.timeout(45_000),
      });
      const body = (await reply.json()) as { value: { sessionId?: string; message?: string } };
      if (!reply.ok || !body.value.sessionId) {
        throw new Error(`no session: ${JSON.stringify(body.value)}`);
      }
      return new AppDriver(base, body.value.sessionId, driver, () => log);
    } catch (error) {
      driver.kill('SIGKILL');
      throw new Error(`${(error as Error).message}\ndriver log:\n${log}`);
    }
  }

  private async command(method: string, path: string, body?: unknown): Promise<unknown> {
    const reply = await fetch(`${this.base}/session/${this.sessionId}${path}`, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(30_000),
    });
    const parsed = (await reply.json()) as WireReply;
    if (!reply.ok) throw new Error(`${method} ${path}: ${JSON.stringify(parsed.value)}`);
    return parsed.value;
  }

  /** Runs a function body in the page; its return value comes back as JSON. */
  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.command('POST', '/execute/sync', { script, args }) as Promise<T>;
  }

  navigate(url: string): Promise<unknown> {
    return this.command('POST', '/url', { url });
  }

  async url(): Promise<string> {
    return (await this.command('GET', '/url')) as string;
  }

  /** A PNG of the page area. */
  async screenshot(): Promise<Buffer> {
    return Buffer.from((await this.command('GET', '/screenshot')) as string, 'base64');
  }

  /** Waits until the page has loaded and the front end has rendered into #root. */
  waitForPage(timeoutMs = 30_000): Promise<true> {
    return waitFor(
      'the page to render into #root',
      async () =>
        (await this.execute<boolean>(
          "return document.readyState === 'complete' && " +
            "!!document.getElementById('root')?.firstElementChild",
        ))
          ? true
          : undefined,
      timeoutMs,
      250,
    );
  }

  log(): string {
    return this.driverLog();
  }

  /** The process ids of the apps the driver started (its children). */
  appPids(): number[] {
    const pid = this.driver.pid;
    if (pid === undefined) return [];
    try {
      return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8')
        .split(' ')
        .filter(Boolean)
        .map(Number);
    } catch {
      return [];
    }
  }

  /**
   * Ends the session (the driver then ends the app), waits for the app to end (killing it
   * after 10 s), then ends the driver. Calling it again does nothing more.
   */
  close(): Promise<void> {
    this.closing ??= this.endSessionAndDriver();
    return this.closing;
  }

  private closing: Promise<void> | undefined;

  private async endSessionAndDriver(): Promise<void> {
    const apps = this.appPids();
    try {
      await fetch(`${this.base}/session/${this.sessionId}`, {
        method: 'DELETE',
        signal: AbortSignal.timeout(10_000),
      });
    } catch {
      // The driver is stopped below either way.
    }
    await waitFor(
      'the app to end with its session',
      () => (apps.every((pid) => !processAlive(pid)) ? true : undefined),
      10_000,
    ).catch(() => {
      for (const pid of apps) if (processAlive(pid)) process.kill(pid, 'SIGKILL');
    });
    this.driver.kill('SIGTERM');
    await new Promise<void>((done) => {
      if (this.driver.exitCode !== null || this.driver.signalCode !== null) done();
      else this.driver.once('exit', () => done());
    });
  }
}

// ---------------------------------------------------------------------------------------
// Stored values on disk

function findFile(dir: string, name: string): string | undefined {
  if (!existsSync(dir)) return undefined;
  for (const entry of readdirSync(dir)) {
    const path = join(dir, entry);
    if (statSync(path).isDirectory()) {
      const found = findFile(path, name);
      if (found) return found;
    } else if (entry === name) {
      return path;
    }
  }
  return undefined;
}

/** The localStorage database the web view keeps under the app's data directory, if any. */
export function localStorageFile(dataDir: string): string | undefined {
  return findFile(join(dataDir, 'storage'), 'localstorage.sqlite3');
}

function decodeUtf16Hex(hex: string): string {
  return Buffer.from(hex, 'hex').toString('utf16le');
}

/**
 * The app's localStorage as stored on disk: key → value. Values are kept as UTF-16LE
 * blobs. Read it after the app has ended (or at least written), from its data directory.
 */
export async function readLocalStorage(dataDir: string): Promise<Record<string, string>> {
  const file = localStorageFile(dataDir);
  if (!file) return {};
  const out = await run('sqlite3', [
    '-readonly',
    '-separator',
    '\t',
    file,
    'SELECT hex(CAST(key AS BLOB)), hex(value) FROM ItemTable ORDER BY key',
  ]);
  const stored: Record<string, string> = {};
  for (const line of out.split('\n').filter(Boolean)) {
    const [keyHex, valueHex] = line.split('\t');
    // Keys are TEXT in the table: read back as UTF-8 bytes.
    stored[Buffer.from(keyHex, 'hex').toString('utf8')] = decodeUtf16Hex(valueHex);
  }
  return stored;
}

/** Puts a value into the app's stored localStorage while the app is not running. */
export async function writeLocalStorage(dataDir: string, key: string, value: string): Promise<void> {
  const file = localStorageFile(dataDir);
  if (!file) throw new Error(`no localStorage database under ${dataDir}`);
  const keyLiteral = `'${key.replaceAll("'", "''")}'`;
  const valueBlob = `X'${Buffer.from(value, 'utf16le').toString('hex')}'`;
  await run('sqlite3', [file, `INSERT INTO ItemTable (key, value) VALUES (${keyLiteral}, ${valueBlob})`]);
}
