import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { minimalIndexDocument } from './scripts/vite-index-document';
import { catalogueCheck } from './scripts/vite-catalogue-check';

// The front end is built into dist/, which the host's asset generator embeds whole.
export default defineConfig({
  root: 'frontend',
  base: '/',
  plugins: [react(), minimalIndexDocument(), catalogueCheck()],
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    target: 'es2022',
    modulePreload: false,
    reportCompressedSize: false,
  },
});
