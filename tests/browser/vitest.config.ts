import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

// Browser suite: the built front end served on 127.0.0.1 and driven in Debian's Chromium.
// One file at a time: each file launches its own browser and the machine is small.
export default defineConfig({
  test: {
    root: fileURLToPath(new URL('.', import.meta.url)),
    include: ['**/*.test.ts'],
    environment: 'node',
    globalSetup: ['./global-setup.ts'],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 180_000,
  },
});
