import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

// The soak of the real app (scripts/reliability/soak.sh): one app at a time on the display,
// long cases, and the console straight through so the progress and the table show as they come.
export default defineConfig({
  test: {
    root: fileURLToPath(new URL('.', import.meta.url)),
    include: ['memory-report.test.ts', 'soak.test.ts'],
    environment: 'node',
    fileParallelism: false,
    sequence: { concurrent: false },
    testTimeout: 45 * 60_000,
    hookTimeout: 120_000,
    disableConsoleIntercept: true,
  },
});
