import type { HymnRecord } from './types';

const textMembers = ['title', 'reference', 'chorus'] as const;
const members = ['id', 'title', 'reference', 'verses', 'chorus'] as const;
const controlCharacters: readonly [RegExp, string][] = [
  [/\n/, 'a newline'],
  [/\r/, 'a carriage return'],
  [/\t/, 'a tab'],
];

function typeName(value: unknown): string {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'an array';
  return typeof value === 'object' ? 'an object' : `a ${typeof value}`;
}

function controlProblem(text: string): string | undefined {
  return controlCharacters.find(([pattern]) => pattern.test(text))?.[1];
}

/**
 * Everything wrong with a decoded catalogue document, one text per problem naming the
 * record (its index, and its id when it has one) and the member; empty when the document
 * is a well-formed list of hymn records.
 */
export function catalogueProblems(document: unknown): string[] {
  if (!Array.isArray(document)) return [`the catalogue is ${typeName(document)}, not an array of hymn records`];
  const problems: string[] = [];
  const seenIds = new Map<number, number>();
  let previousId: number | undefined;
  (document as unknown[]).forEach((record, index) => {
    if (typeof record !== 'object' || record === null || Array.isArray(record)) {
      problems.push(`record ${index}: is ${typeName(record)}, not an object`);
      return;
    }
    const fields = record as Record<string, unknown>;
    const name = typeof fields.id === 'number' ? `record ${index} (id ${fields.id})` : `record ${index}`;
    const report = (problem: string) => problems.push(`${name}: ${problem}`);

    for (const member of members) if (!(member in fields)) report(`member "${member}" is missing`);
    for (const key of Object.keys(fields))
      if (!(members as readonly string[]).includes(key)) report(`member "${key}" is not a hymn record member`);

    if ('id' in fields) {
      const id = fields.id;
      if (typeof id !== 'number') report(`id is ${typeName(id)}, expected an integer`);
      else if (!Number.isInteger(id)) report(`id ${id} is not an integer`);
      else {
        const earlier = seenIds.get(id);
        if (earlier !== undefined) report(`id ${id} is not unique: record ${earlier} has it too`);
        else if (previousId !== undefined && id < previousId) report(`id ${id} is out of order: it follows id ${previousId}`);
        if (earlier === undefined) seenIds.set(id, index);
        previousId = id;
      }
    }
    for (const member of textMembers) {
      if (!(member in fields)) continue;
      const value = fields[member];
      if (typeof value !== 'string') report(`${member} is ${typeName(value)}, expected a string`);
      else {
        const control = controlProblem(value);
        if (control) report(`${member} holds ${control}`);
      }
    }
    if ('verses' in fields) {
      const verses = fields.verses;
      if (!Array.isArray(verses)) report(`verses is ${typeName(verses)}, expected an array of strings`);
      else if (verses.length === 0) report('verses is empty: a hymn has at least one verse');
      else
        (verses as unknown[]).forEach((verse, v) => {
          if (typeof verse !== 'string') report(`verse ${v + 1} is ${typeName(verse)}, expected a string`);
          else {
            const control = controlProblem(verse);
            if (control) report(`verse ${v + 1} holds ${control}`);
          }
        });
    }
  });
  return problems;
}

/** The document as hymn records, or one Error listing every problem found in it. */
export function validateCatalogue(document: unknown): HymnRecord[] {
  const problems = catalogueProblems(document);
  if (problems.length > 0) {
    throw new Error(`The hymn catalogue is malformed:\n${problems.map((p) => `  - ${p}`).join('\n')}`);
  }
  return document as HymnRecord[];
}
