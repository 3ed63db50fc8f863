// Memory of a running app and of every process it started (the web engine's web and network
// processes, any sandbox launcher or D-Bus proxy): resident and proportional set sizes and the
// anonymous memory (heaps, the JavaScript heap among them) from /proc/<pid>/smaps_rollup, found
// through the process tree. Anonymous memory is the one figure that other programs mapping the
// same libraries cannot move: PSS falls and private memory rises when one of them ends.
import { readdirSync, readFileSync } from 'node:fs';

export interface ProcessMemory {
  pid: number;
  /** The command name the kernel keeps (at most 15 characters). */
  command: string;
  rssKiB: number;
  pssKiB: number;
  anonKiB: number;
}

function parentOf(pid: number): number | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name is in parentheses and may hold blanks: the fields after it are fixed.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[1]);
  } catch {
    return undefined; // gone meanwhile
  }
}

/** The process and its live descendants, in ascending pid order. */
export function processTree(rootPid: number): number[] {
  const children = new Map<number, number[]>();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const parent = parentOf(Number(name));
    if (parent === undefined) continue;
    children.set(parent, [...(children.get(parent) ?? []), Number(name)]);
  }
  const tree: number[] = [];
  const pending = [rootPid];
  while (pending.length > 0) {
    const pid = pending.pop()!;
    tree.push(pid);
    pending.push(...(children.get(pid) ?? []));
  }
  return tree.sort((a, b) => a - b);
}

/** Rss, Pss and Anonymous sizes in KiB out of the text of a smaps_rollup file. */
export function parseRollup(text: string): { rssKiB: number; pssKiB: number; anonKiB: number } {
  const field = (name: string) => {
    const match = new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text);
    if (!match) throw new Error(`no ${name} line in smaps_rollup`);
    return Number(match[1]);
  };
  return { rssKiB: field('Rss'), pssKiB: field('Pss'), anonKiB: field('Anonymous') };
}

function readProcess(pid: number): ProcessMemory | undefined {
  try {
    const command = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
    if (/^\S+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'))) return undefined; // a zombie
    return { pid, command, ...parseRollup(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8')) };
  } catch {
    return undefined; // ended meanwhile
  }
}

/** One reading of every live process of the tree under rootPid. */
export function treeMemory(rootPid: number): ProcessMemory[] {
  return processTree(rootPid)
    .map(readProcess)
    .filter((reading): reading is ProcessMemory => reading !== undefined);
}
