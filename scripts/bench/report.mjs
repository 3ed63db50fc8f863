// Prints the benchmark table from the outputs of one run (see run.sh):
//   <dir>/serving.tsv   korvandiste_serving_benchmark
//   <dir>/filter.txt    npm run bench:filter
//   <dir>/desktop.json  desktop-bench.mjs
//   <dir>/machine.txt   date and machine
//   <dir>/probe.txt     probe strings found in the release and benchmark executables
//
//   node scripts/bench/report.mjs <dir>
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const dir = process.argv[2];
const read = (name) => readFileSync(join(dir, name), 'utf8');

// The reference build's figures: served and stored bytes of its four files.
const reference = {
  index: { served: 168, stored: 90 },
  script: { served: 384528, stored: 116612 },
  style: { served: 20045, stored: 4836 },
  logo: { served: 25317, stored: 24791 },
};
const referenceStoredTotal = 146329;
const referenceServedTotal = Object.values(reference).reduce((sum, r) => sum + r.served, 0);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const bytes = (n) => n.toLocaleString('en-US');
const ratio = (value, base) => (value / base).toFixed(2);
const verdict = (value, limit) => (value <= limit ? 'met' : 'NOT met');

function kindOf(key) {
  if (key === '/index.html') return 'index';
  if (/^\/assets\/index-[^/]+\.js$/.test(key)) return 'script';
  if (/^\/assets\/index-[^/]+\.css$/.test(key)) return 'style';
  if (/^\/assets\/logo-[^/]+\.png$/.test(key)) return 'logo';
  if (key.startsWith('/fonts/')) return 'fonts';
  return 'other';
}

const lines = [];
const out = (text = '') => lines.push(text);
const table = (header, rows) => {
  const all = [header, ...rows];
  const widths = header.map((_, c) => Math.max(...all.map((r) => String(r[c]).length)));
  const line = (r) => '| ' + r.map((cell, c) => (c === 0 ? String(cell).padEnd(widths[c]) : String(cell).padStart(widths[c]))).join(' | ') + ' |';
  out(line(header));
  out('|' + widths.map((w, c) => (c === 0 ? '-'.repeat(w + 2) : '-'.repeat(w + 1) + ':')).join('|') + '|');
  rows.forEach((r) => out(line(r)));
};

out(read('machine.txt').trim());
out();

// --- 1. Front-end size
const assets = read('serving.tsv')
  .trim()
  .split('\n')
  .map((l) => l.split('\t'))
  .filter((f) => f[0] === 'asset')
  .map(([, key, stored, served, handlerNs, bareNs, freshNs]) => ({
    key,
    kind: kindOf(key),
    stored: Number(stored),
    served: Number(served),
    handlerNs: Number(handlerNs),
    bareNs: Number(bareNs),
    freshNs: Number(freshNs),
  }));
const sum = (list, field) => list.reduce((s, a) => s + a[field], 0);
const comparable = assets.filter((a) => a.kind in reference);
const fonts = assets.filter((a) => a.kind === 'fonts');
const others = assets.filter((a) => a.kind === 'other');

out('## 1. Front-end size (bytes)');
out();
table(
  ['asset', 'served', 'ref served', 'ratio', 'stored', 'ref stored', 'ratio'],
  [
    ...comparable.map((a) => [a.key, bytes(a.served), bytes(reference[a.kind].served), ratio(a.served, reference[a.kind].served),
      bytes(a.stored), bytes(reference[a.kind].stored), ratio(a.stored, reference[a.kind].stored)]),
    ['four comparable files', bytes(sum(comparable, 'served')), bytes(referenceServedTotal), ratio(sum(comparable, 'served'), referenceServedTotal),
      bytes(sum(comparable, 'stored')), bytes(referenceStoredTotal), ratio(sum(comparable, 'stored'), referenceStoredTotal)],
    [`self-served fonts (${fonts.length} files)`, bytes(sum(fonts, 'served')), '-', '-', bytes(sum(fonts, 'stored')), '-', '-'],
    ...(others.length ? [[`other files (${others.length})`, bytes(sum(others, 'served')), '-', '-', bytes(sum(others, 'stored')), '-', '-']] : []),
    ['whole table', bytes(sum(assets, 'served')), bytes(referenceServedTotal), ratio(sum(assets, 'served'), referenceServedTotal),
      bytes(sum(assets, 'stored')), bytes(referenceStoredTotal), ratio(sum(assets, 'stored'), referenceStoredTotal)],
  ],
);
const script = comparable.find((a) => a.kind === 'script');
out();
out(`- script served ≤ 0.70 × reference: ${ratio(script.served, reference.script.served)} → ${verdict(script.served, 0.7 * reference.script.served)}`);
out(`- stored total ≤ 0.75 × reference, four comparable files: ${ratio(sum(comparable, 'stored'), referenceStoredTotal)} → ${verdict(sum(comparable, 'stored'), 0.75 * referenceStoredTotal)}`);
out(`- stored total ≤ 0.75 × reference, with the fonts: ${ratio(sum(assets, 'stored'), referenceStoredTotal)} → ${verdict(sum(assets, 'stored'), 0.75 * referenceStoredTotal)}`);
out();

// --- 2. Asset serving
out('## 2. Asset serving: handler (answerRequest) against a bare Brotli decode (median µs)');
out();
const us = (ns) => (ns / 1000).toFixed(1);
const servingRow = (name, list) => [name, us(sum(list, 'handlerNs')), us(sum(list, 'bareNs')), ratio(sum(list, 'handlerNs'), sum(list, 'bareNs')),
  us(sum(list, 'freshNs')), ratio(sum(list, 'handlerNs'), sum(list, 'freshNs'))];
table(['asset', 'handler', 'bare decode', 'ratio', 'decode, fresh buffer', 'ratio'], [
  ...comparable.map((a) => servingRow(a.key, [a])),
  servingRow(`fonts (${fonts.length} files, summed)`, fonts),
  servingRow('every file (summed)', assets),
]);
out();
out(`- script within 1.2 × the bare decode: ${ratio(script.handlerNs, script.bareNs)} → ${verdict(script.handlerNs, 1.2 * script.bareNs)}`);
out(`- all four comparable files summed: ${ratio(sum(comparable, 'handlerNs'), sum(comparable, 'bareNs'))} → ${verdict(sum(comparable, 'handlerNs'), 1.2 * sum(comparable, 'bareNs'))}`);
out();

// --- 3 and 4. Cold start and memory
const { samples } = JSON.parse(read('desktop.json'));
const of = (variant, field) => samples.filter((s) => s.variant === variant && s[field] !== undefined).map((s) => s[field]);
const rounds = Math.max(...samples.map((s) => s.round)) + 1;
const start = { app: median(of('app', 'firstPaintMs')), empty: median(of('empty', 'firstPaintMs')), chromium: median(of('chromium', 'firstPaintMs')) };
out(`## 3. Cold start: process start to first paint of the 193-item list (median of ${rounds} interleaved rounds, ms)`);
out();
table(
  ['variant', 'median ms', 'min', 'max'],
  [
    ['(a) app', ...['median', 'min', 'max'].map((f) => stat(of('app', 'firstPaintMs'), f))],
    ['(b) same host, empty page', ...['median', 'min', 'max'].map((f) => stat(of('empty', 'firstPaintMs'), f))],
    ['(c) Chromium --app, loopback', ...['median', 'min', 'max'].map((f) => stat(of('chromium', 'firstPaintMs'), f))],
  ],
);
function stat(values, which) {
  const v = which === 'median' ? median(values) : which === 'min' ? Math.min(...values) : Math.max(...values);
  return v.toFixed(0);
}
out();
out(`- (a) ≤ 1.25 × (b): ${ratio(start.app, start.empty)} → ${verdict(start.app, 1.25 * start.empty)}`);
out(`- (a) ≤ 1.00 × (c): ${ratio(start.app, start.chromium)} → ${verdict(start.app, start.chromium)}`);
out();

const mib = (kib) => (kib / 1024).toFixed(0);
const memory = (variant, field) => (of(variant, field).length ? median(of(variant, field)) : NaN);
out('## 4. Memory: total PSS of the process tree (median, MiB)');
out();
table(
  ['variant', 'after first paint', 'after session'],
  [
    ['(a) app', mib(memory('app', 'pssAfterPaintKiB')), mib(memory('app', 'pssAfterSessionKiB'))],
    ['(b) same host, empty page', mib(memory('empty', 'pssAfterPaintKiB')), '-'],
    ['(c) Chromium --app', mib(memory('chromium', 'pssAfterPaintKiB')), mib(memory('chromium', 'pssAfterSessionKiB'))],
  ],
);
out();
out(`- app ≤ 0.70 × Chromium after first paint: ${ratio(memory('app', 'pssAfterPaintKiB'), memory('chromium', 'pssAfterPaintKiB'))} → ${verdict(memory('app', 'pssAfterPaintKiB'), 0.7 * memory('chromium', 'pssAfterPaintKiB'))}`);
out(`- app ≤ 0.70 × Chromium after the session: ${ratio(memory('app', 'pssAfterSessionKiB'), memory('chromium', 'pssAfterSessionKiB'))} → ${verdict(memory('app', 'pssAfterSessionKiB'), 0.7 * memory('chromium', 'pssAfterSessionKiB'))}`);
const lastApp = samples.filter((s) => s.variant === 'app').at(-1);
const lastChromium = samples.filter((s) => s.variant === 'chromium').at(-1);
out(`- processes counted (last round, KiB): app ${lastApp.processes}; Chromium ${lastChromium.processes}`);
out();

// --- 5. Interaction
out('## 5. Interaction');
out();
const filterRows = read('filter.txt')
  .split('\n')
  .map((l) => /^(.*?)\s+(\d+) listed\s+median\s+([\d.]+) µs\s+max\s+([\d.]+) µs/.exec(l))
  .filter(Boolean)
  .map((m) => [`filteredHymns: ${m[1].trim()}`, m[2], (Number(m[3]) / 1000).toFixed(3), verdict(Number(m[3]), 1000)]);
table(['one recomputation (npm run bench:filter)', 'listed', 'median ms', '< 1 ms'], filterRows);
out();
const keys = { app: samples.filter((s) => s.variant === 'app').flatMap((s) => s.keyRepaintMs ?? []),
  chromium: samples.filter((s) => s.variant === 'chromium').flatMap((s) => s.keyRepaintMs ?? []) };
table(
  ['key press in the search field to the next frame (xdotool, ms)', 'keys', 'median', 'max'],
  [
    ['(a) app', keys.app.length, median(keys.app).toFixed(1), Math.max(...keys.app).toFixed(1)],
    ['(c) Chromium --app', keys.chromium.length, median(keys.chromium).toFixed(1), Math.max(...keys.chromium).toFixed(1)],
  ],
);
out();
out(read('probe.txt').trim());
console.log(lines.join('\n'));
