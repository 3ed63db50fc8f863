import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { TestProject } from 'vitest/node';
import { serveDirectory } from './static-server';

declare module 'vitest' {
  export interface ProvidedContext {
    baseUrl: string;
  }
}

const repositoryRoot = fileURLToPath(new URL('../..', import.meta.url));

/**
 * Builds the front end afresh into a private directory (so that a build started by someone
 * else in the shared tree cannot swap dist/ under a running suite) and serves it.
 * KORVANDISTE_DIST=<dir> serves an existing build instead.
 */
export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  let root = process.env.KORVANDISTE_DIST;
  let ownBuild: string | null = null;
  if (!root) {
    ownBuild = mkdtempSync(resolve(tmpdir(), 'korvandiste-dist-'));
    execFileSync('npx', ['vite', 'build', '--logLevel', 'warn', '--outDir', ownBuild, '--emptyOutDir'], {
      cwd: repositoryRoot,
      stdio: 'inherit',
    });
    root = ownBuild;
  }
  const server = await serveDirectory(resolve(root));
  project.provide('baseUrl', server.url);
  return async () => {
    await server.close();
    if (ownBuild) rmSync(ownBuild, { recursive: true, force: true });
  };
}
