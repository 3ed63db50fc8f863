// The shipped hymn catalogue as the end-to-end suites expect to see it on the page.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { repositoryRoot } from './harness';

interface Record {
  id: number;
  title: string;
  reference: string;
  verses: string[];
  chorus: string;
}

export const catalogue: Record[] = JSON.parse(
  readFileSync(join(repositoryRoot, 'frontend', 'data', 'catalogue.json'), 'utf8'),
) as Record[];

/** The lines of a stored text, whose lines are joined by a backslash and an n. */
export function lines(text: string): string[] {
  return text === '' ? [] : text.split('\\n');
}

export function hymn(id: number): Record {
  const found = catalogue.find((record) => record.id === id);
  if (!found) throw new Error(`no hymn ${id} in the catalogue`);
  return found;
}
