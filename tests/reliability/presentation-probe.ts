// Memory probe (prints figures, asserts nothing about sizes): drives the automation build
// through WebDriver scripts that return plain values, and prints the web process's anonymous
// memory every KORVANDISTE_PROBE_EVERY cycles. KORVANDISTE_PROBE_MODE picks what a cycle is:
//   presentation         the present button clicked, the view left open for its fade, Escape, back
//   animate              a bare full-window element faded in with element.animate(), removed
//   animate-cancel       the same with a filled animation cancelled on finish
//   animate-copy         a static clone of the presentation's DOM faded in with element.animate()
//   animate-copy-filled  the clone faded in as the animation library does it
//   frame-transform      a bare element faded and moved from requestAnimationFrame
//   plain                a bare element added and removed, no animation
// KORVANDISTE_PROBE_STRIP: selectors removed from the clone; KORVANDISTE_PROBE_SMAPS: a path
// prefix under which the web process's smaps is saved before and after the cycles.
// Run: xvfb-run -a -s "-screen 0 1920x1080x24" bash scripts/with-session-bus.sh \
//        npx vitest run -c tests/reliability/probe.config.ts
import { readFileSync, writeFileSync } from 'node:fs';
import { describe, it } from 'vitest';
import { AppDriver, automationBinary, makeAppHome, sleep } from '../app/harness';
import { treeMemory } from './process-memory';

const mode = process.env.KORVANDISTE_PROBE_MODE ?? 'presentation';
const cycles = Number(process.env.KORVANDISTE_PROBE_CYCLES ?? 100);
const every = Number(process.env.KORVANDISTE_PROBE_EVERY ?? 20);

const cycleScripts: Record<string, string> = {
  presentation: `
    const wait = (ms) => new Promise((r) => setTimeout(r, ms));
    const until = async (test) => { for (let i = 0; i < 200 && !test(); i++) await wait(20); return test(); };
    document.querySelector('.present').click();
    if (!(await until(() => document.querySelector('.presentation')))) return 'no presentation';
    (window.__probeRefs ??= []).push(new WeakRef(document.querySelector('.presentation')));
    await wait(450);
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    if (!(await until(() => !document.querySelector('.presentation') && document.querySelector('.shell')))) return 'no return';
    await wait(100);
    return 'ok';`,
  animate: `
    const el = document.createElement('div');
    el.textContent = 'Probe';
    el.style.cssText = 'position:fixed;inset:0;font-size:64px;background:#fff';
    document.body.appendChild(el);
    await el.animate([{ opacity: 0 }, { opacity: 1 }], { duration: 300, easing: 'ease-out' }).finished;
    el.remove();
    await new Promise((r) => setTimeout(r, 100));
    return 'ok';`,
  // A static copy of the presentation view (no React, no animation library), faded in.
  'animate-copy': `
    const el = document.createElement('div');
    el.innerHTML = window.__probeCopy;
    document.body.appendChild(el);
    await el.firstElementChild.animate([{ opacity: 0 }, { opacity: 1 }], { duration: 300 }).finished;
    await new Promise((r) => setTimeout(r, 150));
    el.remove();
    await new Promise((r) => setTimeout(r, 100));
    return 'ok';`,
  // The same copy faded in the way the animation library does it: inline opacity 0 first,
  // a filled animation whose start time is set by hand, on finish the inline value set and the
  // animation cancelled.
  'animate-copy-filled': `
    const el = document.createElement('div');
    el.innerHTML = window.__probeCopy;
    const view = el.firstElementChild;
    view.style.opacity = '0';
    document.body.appendChild(el);
    const a = view.animate({ opacity: [0, 1] }, { duration: 300, easing: 'cubic-bezier(0.25, 0.1, 0.35, 1)', fill: 'both' });
    a.startTime = performance.now();
    await new Promise((r) => { a.onfinish = () => { view.style.opacity = '1'; a.cancel(); r(); }; });
    await new Promise((r) => setTimeout(r, 150));
    el.remove();
    await new Promise((r) => setTimeout(r, 100));
    return 'ok';`,
  'animate-cancel': `
    const el = document.createElement('div');
    el.textContent = 'Probe';
    el.style.cssText = 'position:fixed;inset:0;font-size:64px;background:#fff';
    document.body.appendChild(el);
    const a = el.animate({ opacity: [0, 1] }, { duration: 300, easing: 'cubic-bezier(0.25, 0.1, 0.35, 1)', fill: 'both' });
    a.startTime = document.timeline.currentTime;
    await new Promise((r) => { a.onfinish = () => { el.style.opacity = '1'; a.cancel(); r(); }; });
    await new Promise((r) => setTimeout(r, 100));
    el.remove();
    await new Promise((r) => setTimeout(r, 100));
    return 'ok';`,
  'frame-transform': `
    const el = document.createElement('div');
    el.textContent = 'Probe';
    el.style.cssText = 'position:fixed;inset:0;font-size:64px;background:#fff';
    document.body.appendChild(el);
    const start = performance.now();
    await new Promise((r) => { const step = (t) => { const k = Math.min(1, (t - start) / 300); el.style.opacity = String(k); el.style.transform = 'translateY(' + (16 * (1 - k)) + 'px)'; k < 1 ? requestAnimationFrame(step) : r(); }; requestAnimationFrame(step); });
    await new Promise((r) => setTimeout(r, 100));
    el.remove();
    await new Promise((r) => setTimeout(r, 100));
    return 'ok';`,
  plain: `
    const el = document.createElement('div');
    el.textContent = 'Probe';
    el.style.cssText = 'position:fixed;inset:0;font-size:64px;background:#fff';
    document.body.appendChild(el);
    await new Promise((r) => setTimeout(r, 300));
    el.remove();
    await new Promise((r) => setTimeout(r, 100));
    return 'ok';`,
};

function webProcess(appPid: number) {
  const web = treeMemory(appPid).find((p) => p.command.startsWith('WebKitWebProces'));
  if (!web) throw new Error('no web process');
  return web;
}
const webAnonKiB = (appPid: number): number => webProcess(appPid).anonKiB;
/** KORVANDISTE_PROBE_SMAPS=<prefix>: the web process's smaps copied to <prefix>-<label>. */
function saveSmaps(appPid: number, label: string): void {
  const prefix = process.env.KORVANDISTE_PROBE_SMAPS;
  if (prefix) writeFileSync(`${prefix}-${label}`, readFileSync(`/proc/${webProcess(appPid).pid}/smaps`, 'utf8'));
}

describe('memory probe', () => {
  it(`${mode}: ${cycles} cycles`, async () => {
    const script = cycleScripts[mode];
    if (!script) throw new Error(`unknown mode ${mode}`);
    const body = `return (async () => { ${script} })();`;
    const home = makeAppHome();
    const driver = await AppDriver.start(home, automationBinary);
    try {
      await driver.waitForPage();
      const [appPid] = driver.appPids();
      if (appPid === undefined) throw new Error('no app');
      // The copy of the view for animate-copy, without the parts named in KORVANDISTE_PROBE_STRIP.
      const strip = JSON.stringify((process.env.KORVANDISTE_PROBE_STRIP ?? '').split(',').filter(Boolean));
      const copied = await driver.execute<number>(`return (async () => {
        document.querySelector('.present').click();
        while (!document.querySelector('.presentation')) await new Promise((r) => setTimeout(r, 20));
        await new Promise((r) => setTimeout(r, 500));
        const copy = document.querySelector('.presentation').cloneNode(true);
        copy.style.opacity = '';
        for (const s of ${strip}) copy.querySelectorAll(s).forEach((e) => e.remove());
        window.__probeCopy = copy.outerHTML;
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
        await new Promise((r) => setTimeout(r, 500));
        return window.__probeCopy.length;
      })();`);
      process.stdout.write(`copy of the view: ${copied} characters, without ${strip}\n`);
      // Warm-up: first use of the code paths and caches.
      for (let i = 0; i < 10; i++) await driver.execute<string>(body);
      await sleep(2_000);
      const readings: string[] = [];
      saveSmaps(appPid, 'first');
      const first = webAnonKiB(appPid);
      readings.push(`0:${(first / 1024).toFixed(1)}`);
      for (let i = 1; i <= cycles; i++) {
        const result = await driver.execute<string>(body);
        if (result !== 'ok') throw new Error(`cycle ${i}: ${result}`);
        if (i % every === 0) readings.push(`${i}:${(webAnonKiB(appPid) / 1024).toFixed(1)}`);
      }
      await sleep(5_000);
      const last = webAnonKiB(appPid);
      saveSmaps(appPid, 'last');
      readings.push(`settled:${(last / 1024).toFixed(1)}`);
      // How many of the views shown are still alive once the engine has had reason to collect.
      const alive = await driver.execute<string>(`return (async () => {
        const refs = window.__probeRefs ?? [];
        const count = () => refs.filter((r) => r.deref() !== undefined).length;
        const before = count();
        for (let round = 0; round < 20; round++) { let junk = []; for (let i = 0; i < 200000; i++) junk.push({ i }); junk = null; await new Promise((r) => setTimeout(r, 50)); }
        return before + ' -> ' + count() + ' of ' + refs.length;
      })();`);
      readings.push(`views alive ${alive}`);
      process.stdout.write(
        `probe ${mode} ${automationBinary}\n  anon MiB ${readings.join(' ')}\n  growth ${((last - first) / cycles).toFixed(0)} KiB/cycle\n`,
      );
    } finally {
      await driver.close();
      await home.dispose();
    }
  });
});
