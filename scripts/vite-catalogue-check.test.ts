import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { build } from 'vite';

// Builds a tiny page that imports a catalogue.json, with the project's own Vite
// configuration, so the check is exercised exactly as `npm run build` wires it.
const workDir = mkdtempSync(join(tmpdir(), 'korvandiste-catalogue-'));
afterAll(() => rmSync(workDir, { recursive: true, force: true }));

async function buildWith(catalogueText: string): Promise<void> {
  const root = mkdtempSync(join(workDir, 'root-'));
  mkdirSync(join(root, 'data'));
  writeFileSync(join(root, 'data', 'catalogue.json'), catalogueText);
  writeFileSync(join(root, 'main.js'), "import catalogue from './data/catalogue.json';\nconsole.log(catalogue.length);\n");
  writeFileSync(join(root, 'index.html'), '<script type="module" src="./main.js"></script>\n<div id="root"></div>\n');
  await build({
    configFile: resolve(__dirname, '../vite.config.ts'),
    root,
    logLevel: 'silent',
    build: { outDir: join(root, 'out'), write: false },
  });
}

const record = { id: 1, title: 'Hymn', reference: '', verses: ['One\\nTwo'], chorus: '' };

describe('catalogue check in the build', () => {
  it('lets a well-formed catalogue through', async () => {
    await expect(buildWith(JSON.stringify([record, { ...record, id: 2 }]))).resolves.toBeUndefined();
  });

  it.each([
    ['a record without chorus', JSON.stringify([record, { ...record, id: 2, chorus: undefined }]), 'record 1 (id 2): member "chorus" is missing'],
    ['ids out of order', JSON.stringify([{ ...record, id: 3 }, record]), 'record 1 (id 1): id 1 is out of order: it follows id 3'],
    ['text that is not JSON', '[{"id": 1,', 'not valid JSON'],
  ])('stops on %s, naming the problem', async (_, text, message) => {
    await expect(buildWith(text)).rejects.toThrow(message);
  });
});
