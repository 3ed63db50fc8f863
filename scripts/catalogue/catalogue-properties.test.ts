import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { HymnRecord } from '../../frontend/data/types';
import { shippedProperties, shippedPropertyFailures } from './shipped-properties.mjs';

// The data file read as the build reads it. Any faithful copy of the hymn book, the real
// texts included, passes these: they test the book's shape, not the placeholder words.
const catalogueText = readFileSync(resolve(__dirname, '../../frontend/data/catalogue.json'), 'utf8');
const catalogue = JSON.parse(catalogueText) as HymnRecord[];

describe('the shipped catalogue', () => {
  it.each(shippedProperties.map((p) => [p.name, p] as const))('%s', (_, property) => {
    expect(property.check(catalogue)).toBeNull();
  });

  it('writes each separator as an escaped backslash followed by n in the JSON text', () => {
    expect(catalogueText.split('\\\\n').length - 1).toBe(2361);
    expect(catalogueText).not.toMatch(/(?<!\\)\\n/);
  });
});

// Each property must notice when a file breaks it; these small damages each break one.
const copy = (): HymnRecord[] => structuredClone(catalogue);
const hymn = (records: HymnRecord[], id: number) => records.find((r) => r.id === id)!;

describe('the property checks notice damage', () => {
  it.each<[string, (records: HymnRecord[]) => void, string]>([
    ['hymn 79 present', (r) => r.splice(78, 0, { ...hymn(r, 78), id: 79 }), '193 records'],
    ['members reordered', (r) => { const { id, ...rest } = r[0]; r[0] = { ...rest, id } as HymnRecord; }, 'exactly id, title'],
    ['a verse dropped from hymn 190', (r) => hymn(r, 190).verses.pop(), 'verses per hymn'],
    ['a chorus given to hymn 1', (r) => { hymn(r, 1).chorus = 'A\\nB'; }, 'no chorus'],
    ['a line split in two', (r) => { hymn(r, 2).verses[0] = hymn(r, 2).verses[0].replace(' ', '\\n'); }, 'lines per verse'],
    ['a separator doubled', (r) => { hymn(r, 3).chorus = hymn(r, 3).chorus.replace('\\n', '\\n\\n'); }, 'two separators'],
    ['a trailing separator', (r) => { hymn(r, 3).verses[1] += '\\n'; }, 'two separators'],
    ['a leading separator removed', (r) => { hymn(r, 15).verses[1] = hymn(r, 15).verses[1].slice(2); }, 'begin with a separator'],
    ['the empty verse filled', (r) => { hymn(r, 78).verses[9] = 'Amen'; }, 'empty verse'],
    ['a lone backslash removed', (r) => { hymn(r, 78).verses[3] = 'Amen'; }, 'lone backslashes'],
    ['a title given to hymn 115', (r) => { hymn(r, 115).title = 'New'; }, 'empty titles'],
    ['hymn 17 retitled', (r) => { hymn(r, 17).title = 'Other'; }, 'repeated title'],
    ['a longer title', (r) => { hymn(r, 3).title = 'x'.repeat(39); }, 'longest title'],
    ['a reference given to hymn 8', (r) => { hymn(r, 8).reference = '12- Vinde'; }, 'no reference'],
    ['hymn 56 written in the first form', (r) => { hymn(r, 56).reference = hymn(r, 56).reference.replace(' - ', '- '); }, 'six forms'],
    ['a reference number of 604', (r) => { hymn(r, 1).reference = hymn(r, 1).reference.replace(/^\d+/, '604'); }, 'between 1 and 603'],
    ['hymn 123 with its own reference', (r) => { hymn(r, 123).reference += ' Outra'; }, 'share a reference'],
    ['hymn 31 with the title of 30', (r) => { hymn(r, 31).reference = hymn(r, 30).reference; }, 'same reference number'],
    ['a tab in a chorus', (r) => { hymn(r, 3).chorus = hymn(r, 3).chorus.replace(' ', '\t'); }, 'no newline'],
    ['a trailing blank on a title', (r) => { hymn(r, 3).title += ' '; }, 'begins or ends with a blank'],
    ['a blank-only line', (r) => { hymn(r, 3).verses[0] += '\\n '; }, 'blanks alone'],
    ['two blanks in one more chorus', (r) => { hymn(r, 3).chorus = hymn(r, 3).chorus.replace(' ', '  '); }, 'two blanks in a row'],
    ['a grave accent in a reference', (r) => { hymn(r, 1).reference += '`s'; }, 'grave accent'],
    ['an extra apostrophe', (r) => { hymn(r, 3).title += "'s"; }, 'apostrophe'],
    ['a quote in a title', (r) => { hymn(r, 3).title = '\u201c' + hymn(r, 3).title; }, 'double quotes'],
    ['an en dash in a verse', (r) => { hymn(r, 3).verses[0] += ' \u2013 amen'; }, 'en dash'],
    ['accented titles', (r) => r.forEach((h) => { h.title = h.title.replace(/e/g, 'é'); }), 'accented letters'],
  ])('%s', (_, damage, failing) => {
    const records = copy();
    damage(records);
    const failures = shippedPropertyFailures(records);
    expect(failures.some((f) => f.includes(failing)), failures.join('\n')).toBe(true);
  });
});
