// Turns memory readings of the app's processes into a verdict per phase and process: growth
// from before a phase to after it, judged against the noise measured while the app sat idle.
import type { ProcessMemory } from './process-memory';

export interface Reading {
  command: string;
  rssKiB: number;
  pssKiB: number;
}

/** pid → reading */
export type Snapshot = Map<number, Reading>;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle]! : Math.round((sorted[middle - 1]! + sorted[middle]!) / 2);
}

/** Per process, the median of several readings taken a moment apart; a process missing from
 * any of them (started or ended meanwhile) is left out. */
export function medianSnapshot(samples: readonly ProcessMemory[][]): Snapshot {
  const snapshot: Snapshot = new Map();
  if (samples.length === 0) return snapshot;
  for (const first of samples[0]!) {
    const all = samples.map((sample) => sample.find((p) => p.pid === first.pid));
    if (all.some((p) => p === undefined)) continue;
    const present = all as ProcessMemory[];
    snapshot.set(first.pid, {
      command: first.command,
      rssKiB: median(present.map((p) => p.rssKiB)),
      pssKiB: median(present.map((p) => p.pssKiB)),
    });
  }
  return snapshot;
}

/** How far each process's PSS and RSS moved between two idle readings. */
export function idleNoise(a: Snapshot, b: Snapshot): Map<number, { rssKiB: number; pssKiB: number }> {
  const noise = new Map<number, { rssKiB: number; pssKiB: number }>();
  for (const [pid, before] of a) {
    const after = b.get(pid);
    if (!after) continue;
    noise.set(pid, {
      rssKiB: Math.abs(after.rssKiB - before.rssKiB),
      pssKiB: Math.abs(after.pssKiB - before.pssKiB),
    });
  }
  return noise;
}

/** The fixed part of the allowance, for the small processes whose idle noise is near 0. */
export const allowanceFloorKiB = 2048;
/** The share of a process's size that counts as noise however still it sat. */
export const allowanceShare = 0.02;

/** The PSS growth a process may show over a phase without it counting as growth: three times
 * its idle noise, at least 2 MiB and at least 2 % of its size before the phase. */
export function allowanceKiB(noisePssKiB: number, beforePssKiB: number): number {
  return Math.max(3 * noisePssKiB, allowanceFloorKiB, Math.ceil(allowanceShare * beforePssKiB));
}

export interface Row {
  phase: string;
  pid: number;
  command: string;
  before: Reading;
  after: Reading | undefined;
  allowanceKiB: number;
  cycles: number;
  verdict: 'ok' | 'GROWTH' | 'ended' | 'new';
}

/** One row per process seen before or after the phase. PSS growth decides the verdict. */
export function phaseRows(
  phase: string,
  before: Snapshot,
  after: Snapshot,
  noise: Map<number, { rssKiB: number; pssKiB: number }>,
  cycles: number,
): Row[] {
  const rows: Row[] = [];
  for (const [pid, reading] of before) {
    const later = after.get(pid);
    const allowance = allowanceKiB(noise.get(pid)?.pssKiB ?? 0, reading.pssKiB);
    const verdict = !later ? 'ended' : later.pssKiB - reading.pssKiB > allowance ? 'GROWTH' : 'ok';
    rows.push({ phase, pid, command: reading.command, before: reading, after: later, allowanceKiB: allowance, cycles, verdict });
  }
  for (const [pid, reading] of after) {
    if (before.has(pid)) continue;
    const empty = { command: reading.command, rssKiB: 0, pssKiB: 0 };
    rows.push({ phase, pid, command: reading.command, before: empty, after: reading, allowanceKiB: 0, cycles, verdict: 'new' });
  }
  return rows;
}

const mib = (kib: number) => (kib / 1024).toFixed(1);
const signedMib = (kib: number) => `${kib >= 0 ? '+' : ''}${mib(kib)}`;

/** The table printed at the end of a soak; sizes in MiB, growth per cycle in KiB. */
export function formatTable(rows: readonly Row[]): string {
  const header = ['phase', 'process', 'pid', 'RSS before', 'RSS after', 'RSS growth', 'PSS before', 'PSS after', 'PSS growth', 'allowance', 'per cycle', 'verdict'];
  const lines = rows.map((row) => {
    const rss = row.after ? row.after.rssKiB - row.before.rssKiB : 0;
    const pss = row.after ? row.after.pssKiB - row.before.pssKiB : 0;
    return [
      row.phase,
      row.command,
      String(row.pid),
      mib(row.before.rssKiB),
      row.after ? mib(row.after.rssKiB) : '-',
      row.after ? signedMib(rss) : '-',
      mib(row.before.pssKiB),
      row.after ? mib(row.after.pssKiB) : '-',
      row.after ? signedMib(pss) : '-',
      mib(row.allowanceKiB),
      row.after && row.cycles > 0 ? `${(pss / row.cycles).toFixed(1)} KiB` : '-',
      row.verdict,
    ];
  });
  const widths = header.map((title, i) => Math.max(title.length, ...lines.map((line) => line[i]!.length)));
  const format = (cells: string[]) => cells.map((cell, i) => (i <= 1 ? cell.padEnd(widths[i]!) : cell.padStart(widths[i]!))).join('  ');
  return [format(header), widths.map((w) => '-'.repeat(w)).join('  '), ...lines.map(format)].join('\n');
}
