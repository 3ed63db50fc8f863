import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

// The real executable under X: one app at a time, since every window opens at the same place
// of the one display and real key presses go to whichever window has the focus.
export default defineConfig({
  test: {
    root: fileURLToPath(new URL('.', import.meta.url)),
    include: ['**/*.test.ts'],
    environment: 'node',
    fileParallelism: false,
    sequence: { concurrent: false },
    testTimeout: 120_000,
    hookTimeout: 60_000,
  },
});
