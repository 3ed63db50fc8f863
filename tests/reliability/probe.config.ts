import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

// The memory probe (presentation-probe.ts): one app, console straight through.
export default defineConfig({
  test: {
    root: fileURLToPath(new URL('.', import.meta.url)),
    include: ['presentation-probe.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 30 * 60_000,
    hookTimeout: 120_000,
    disableConsoleIntercept: true,
  },
});
