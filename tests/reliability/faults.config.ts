import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

// Faults in the real app (scripts/reliability/faults.sh): one app at a time on the display,
// and each case's one or two lines of findings straight to the console.
export default defineConfig({
  test: {
    root: fileURLToPath(new URL('.', import.meta.url)),
    include: ['faults.test.ts'],
    environment: 'node',
    fileParallelism: false,
    sequence: { concurrent: false },
    testTimeout: 120_000,
    hookTimeout: 120_000,
    disableConsoleIntercept: true,
  },
});
