// Turns memory readings of the app's processes into a verdict per phase and process: growth
// from before a phase to after it, judged against the noise measured while the app sat idle.
// The verdict goes by anonymous memory, where a leak of the page or the host shows: PSS also
// moves when other programs that map the same libraries start or end. The web process's
// JavaScript heap grows and falls back with each collection; when a phase ends on a high, the
// lowest readings of its first and second half are compared instead, so that only growth that
// collections do not take back counts.
import type { ProcessMemory } from './process-memory';

export interface Reading {
  command: string;
  rssKiB: number;
  pssKiB: number;
  anonKiB: number;
}

export type Noise = Map<number, { rssKiB: number; pssKiB: number; anonKiB: number }>;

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
      anonKiB: median(present.map((p) => p.anonKiB)),
    });
  }
  return snapshot;
}

/** How far each process's sizes moved between two idle readings. */
export function idleNoise(a: Snapshot, b: Snapshot): Noise {
  const noise: Noise = new Map();
  for (const [pid, before] of a) {
    const after = b.get(pid);
    if (!after) continue;
    noise.set(pid, {
      rssKiB: Math.abs(after.rssKiB - before.rssKiB),
      pssKiB: Math.abs(after.pssKiB - before.pssKiB),
      anonKiB: Math.abs(after.anonKiB - before.anonKiB),
    });
  }
  return noise;
}

/** The fixed part of the allowance, for the small processes whose idle noise is near 0. */
export const allowanceFloorKiB = 2048;
/** The share of a process's size that counts as noise however still it sat. */
export const allowanceShare = 0.02;

/** The growth a process may show over a phase without it counting as growth: three times its
 * idle noise, at least 2 MiB and at least 2 % of its anonymous memory before the phase. */
export function allowanceKiB(noiseKiB: number, beforeKiB: number): number {
  return Math.max(3 * noiseKiB, allowanceFloorKiB, Math.ceil(allowanceShare * beforeKiB));
}

export interface Row {
  phase: string;
  pid: number;
  command: string;
  before: Reading;
  after: Reading | undefined;
  allowanceKiB: number;
  /** The lowest reading of the phase's second half less the lowest of its first half. */
  lowsGrowthKiB: number | undefined;
  cycles: number;
  verdict: 'ok' | 'ok (lows flat)' | 'GROWTH' | 'ended' | 'new';
}

function lowsGrowth(series: number[]): number | undefined {
  if (series.length < 4) return undefined;
  const half = Math.floor(series.length / 2);
  return Math.min(...series.slice(half)) - Math.min(...series.slice(0, half));
}

/**
 * One row per process seen before or after the phase. Anonymous growth from before to after
 * decides the verdict; past the allowance, the lows of the readings taken during the phase
 * (checkpoints, in order) decide it when there are enough of them.
 */
export function phaseRows(
  phase: string,
  before: Snapshot,
  after: Snapshot,
  noise: Noise,
  cycles: number,
  checkpoints: readonly Snapshot[] = [],
): Row[] {
  const rows: Row[] = [];
  for (const [pid, reading] of before) {
    const later = after.get(pid);
    const allowance = allowanceKiB(noise.get(pid)?.anonKiB ?? 0, reading.anonKiB);
    const series = [reading, ...checkpoints.map((c) => c.get(pid)), later].filter((r) => r !== undefined).map((r) => r.anonKiB);
    const lows = later ? lowsGrowth(series) : undefined;
    let verdict: Row['verdict'] = 'ended';
    if (later) {
      if (later.anonKiB - reading.anonKiB <= allowance) verdict = 'ok';
      else verdict = lows !== undefined && lows <= allowance ? 'ok (lows flat)' : 'GROWTH';
    }
    rows.push({ phase, pid, command: reading.command, before: reading, after: later, allowanceKiB: allowance, lowsGrowthKiB: lows, cycles, verdict });
  }
  for (const [pid, reading] of after) {
    if (before.has(pid)) continue;
    const empty = { command: reading.command, rssKiB: 0, pssKiB: 0, anonKiB: 0 };
    rows.push({ phase, pid, command: reading.command, before: empty, after: reading, allowanceKiB: 0, lowsGrowthKiB: undefined, cycles, verdict: 'new' });
  }
  return rows;
}

const mib = (kib: number) => (kib / 1024).toFixed(1);
const signedMib = (kib: number) => `${kib >= 0 ? '+' : ''}${mib(kib)}`;

/** The table printed at the end of a soak; sizes in MiB, anonymous growth per cycle in KiB. */
export function formatTable(rows: readonly Row[]): string {
  const header = ['phase', 'process', 'pid', 'RSS before', 'RSS after', 'RSS growth', 'PSS before', 'PSS after', 'PSS growth', 'anon before', 'anon after', 'anon growth', 'allowance', 'lows growth', 'per cycle', 'verdict'];
  const lines = rows.map((row) => {
    const rss = row.after ? row.after.rssKiB - row.before.rssKiB : 0;
    const pss = row.after ? row.after.pssKiB - row.before.pssKiB : 0;
    const own = row.after ? row.after.anonKiB - row.before.anonKiB : 0;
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
      mib(row.before.anonKiB),
      row.after ? mib(row.after.anonKiB) : '-',
      row.after ? signedMib(own) : '-',
      mib(row.allowanceKiB),
      row.lowsGrowthKiB === undefined ? '-' : signedMib(row.lowsGrowthKiB),
      row.after && row.cycles > 0 ? `${(own / row.cycles).toFixed(1)} KiB` : '-',
      row.verdict,
    ];
  });
  const widths = header.map((title, i) => Math.max(title.length, ...lines.map((line) => line[i]!.length)));
  const format = (cells: string[]) => cells.map((cell, i) => (i <= 1 ? cell.padEnd(widths[i]!) : cell.padStart(widths[i]!))).join('  ');
  return [format(header), widths.map((w) => '-'.repeat(w)).join('  '), ...lines.map(format)].join('\n');
}
