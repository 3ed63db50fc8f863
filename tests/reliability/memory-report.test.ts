import { describe, expect, it } from 'vitest';
import { formatTable, idleNoise, medianSnapshot, phaseRows, type Snapshot } from './memory-report';
import { parseRollup } from './process-memory';

const web = (anonKiB: number, pid = 20) => ({ pid, command: 'WebKitWebProces', rssKiB: anonKiB + 50_000, pssKiB: anonKiB + 10_000, anonKiB });

describe('medianSnapshot', () => {
  it('takes the median per process and leaves out a process missing from any reading', () => {
    const host = { pid: 10, command: 'korvandiste', rssKiB: 100, pssKiB: 80, anonKiB: 60 };
    const snapshot = medianSnapshot([
      [host, web(9_000)],
      [host, web(1_000)],
      [web(5_000)], // the host's reading failed once: no figure for it at all
    ]);
    expect([...snapshot.keys()]).toEqual([20]);
    expect(snapshot.get(20)).toEqual({ command: 'WebKitWebProces', rssKiB: 55_000, pssKiB: 15_000, anonKiB: 5_000 });
  });
});

describe('phaseRows', () => {
  const snapshot = (...entries: [number, number][]): Snapshot =>
    new Map(entries.map(([pid, anonKiB]) => [pid, { command: `p${pid}`, rssKiB: anonKiB, pssKiB: anonKiB, anonKiB }]));

  it.each<[string, number, number, number, string]>([
    // name, private before, private after, idle noise, verdict
    ['growth within the 2 MiB floor', 10_000, 12_000, 0, 'ok'],
    ['growth past the floor', 10_000, 12_100, 0, 'GROWTH'],
    ['growth within three times the idle noise', 10_000, 14_000, 1_400, 'ok'],
    ['growth within 2 % of a large process', 200_000, 204_000, 0, 'ok'],
    ['growth past 2 % of a large process', 200_000, 204_001, 0, 'GROWTH'],
    ['shrinking', 10_000, 5_000, 0, 'ok'],
  ])('%s', (_, before, after, noiseKiB, verdict) => {
    const noise = idleNoise(snapshot([1, 0]), snapshot([1, noiseKiB]));
    const [row] = phaseRows('phase', snapshot([1, before]), snapshot([1, after]), noise, 10);
    expect(row!.verdict).toBe(verdict);
  });

  it.each<[string, number[], string]>([
    // before, checkpoints..., after (MiB of anonymous memory)
    ['a high at the end of a sawtooth whose lows stay flat', [100, 130, 101, 128, 100, 125, 101, 140], 'ok (lows flat)'],
    ['lows that climb with every cycle', [100, 110, 106, 116, 112, 122, 118, 128], 'GROWTH'],
    ['too few readings to tell the lows apart', [100, 101, 140], 'GROWTH'],
  ])('a phase that ends high: %s', (_, series, verdict) => {
    const snapshots = series.map((value) => snapshot([1, value * 1024]));
    const [row] = phaseRows('phase', snapshots[0]!, snapshots.at(-1)!, new Map(), 10, snapshots.slice(1, -1));
    expect(row!.verdict).toBe(verdict);
  });

  it('marks processes that ended or started during the phase', () => {
    const rows = phaseRows('phase', snapshot([1, 100], [2, 100]), snapshot([1, 100], [3, 100]), new Map(), 0);
    expect(rows.map((row) => [row.pid, row.verdict])).toEqual([[1, 'ok'], [2, 'ended'], [3, 'new']]);
    expect(formatTable(rows).split('\n')).toHaveLength(2 + 3); // header, rule, one line a row
  });
});

describe('parseRollup', () => {
  it('reads the resident, proportional and private sizes', () => {
    const text = [
      '00400000-7ffd1000 ---p 00000000 00:00 0                          [rollup]',
      'Rss:              204800 kB',
      'Pss:              150000 kB',
      'Pss_Anon:          90000 kB',
      'Shared_Clean:      50000 kB',
      'Private_Clean:      1000 kB',
      'Private_Dirty:    120000 kB',
      'Anonymous:        118000 kB',
    ].join('\n');
    expect(parseRollup(text)).toEqual({ rssKiB: 204_800, pssKiB: 150_000, anonKiB: 118_000 });
  });

  it('fails on a file without the sizes rather than reading zero', () => {
    expect(() => parseRollup('Rss: 1 kB\n')).toThrow(/Pss/);
  });
});
