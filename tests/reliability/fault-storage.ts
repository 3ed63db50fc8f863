// Ways to make the app's storage fail for real, as root: a tiny file system filled to the last
// byte (writes fail with "no space left", which root cannot bypass on tmpfs) and a read-only
// bind mount (writes fail with "read-only file system", which root cannot bypass either;
// chmod alone would not stop root). Also the checks on the store the faults must leave intact.
import { execFile } from 'node:child_process';
import { closeSync, openSync, writeSync } from 'node:fs';
import { join } from 'node:path';

function run(command: string, args: string[]): Promise<string> {
  return new Promise((resolve, reject) => {
    execFile(command, args, { timeout: 20_000 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${command} ${args.join(' ')} failed: ${error.message}${stderr}`));
      else resolve(stdout);
    });
  });
}

/** A fresh tmpfs of the given size on an existing, empty directory. */
export async function mountTinyFileSystem(dir: string, bytes: number): Promise<void> {
  await run('mount', ['-t', 'tmpfs', '-o', `size=${bytes},mode=0755`, 'tmpfs', dir]);
}

/** Fills the file system that holds dir until a write fails; returns the bytes written. */
export function fillFileSystem(dir: string): number {
  const fd = openSync(join(dir, 'filler'), 'w');
  const block = Buffer.alloc(4096, 0x5a);
  let written = 0;
  try {
    for (;;) {
      try {
        written += writeSync(fd, block);
      } catch (error) {
        if ((error as NodeJS.ErrnoException).code === 'ENOSPC') break;
        throw error;
      }
    }
    // The last blocks may fit a smaller write.
    for (const size of [1024, 256, 64, 16, 1]) {
      try {
        for (;;) written += writeSync(fd, block.subarray(0, size));
      } catch (error) {
        if ((error as NodeJS.ErrnoException).code !== 'ENOSPC') throw error;
      }
    }
  } finally {
    closeSync(fd);
  }
  return written;
}

/** Mounts dir read-only over itself: every write below it fails, for root too. */
export async function makeReadOnly(dir: string): Promise<void> {
  await run('mount', ['--bind', dir, dir]);
  await run('mount', ['-o', 'remount,ro,bind', dir]);
}

export async function unmount(dir: string): Promise<void> {
  await run('umount', [dir]);
}

/** SQLite's own consistency check of a database file: "ok" when sound. */
export async function integrityCheck(file: string): Promise<string> {
  return (await run('sqlite3', ['-readonly', file, 'PRAGMA integrity_check'])).trim();
}

/**
 * Folds the store's write-ahead log into the database and closes it, as SQLite does when the
 * last connection closes cleanly: afterwards only the database file is left, no -wal or -shm.
 */
export async function closeStoreCleanly(file: string): Promise<void> {
  await run('sqlite3', [file, 'PRAGMA wal_checkpoint(TRUNCATE);']);
}
