import { describe, expect, it } from 'vitest';
import { catalogueProblems, validateCatalogue } from './validateCatalogue';

const hymn = (id: number, extra: Record<string, unknown> = {}) => ({
  id,
  title: `Hymn ${id}`,
  reference: '',
  verses: ['One\\nTwo'],
  chorus: '',
  ...extra,
});
const without = (member: string, record: Record<string, unknown>) => {
  const copy = { ...record };
  delete copy[member];
  return copy;
};

describe('catalogueProblems', () => {
  it('accepts well-formed records, including empty texts and the two-character separator', () => {
    expect(catalogueProblems([hymn(1), hymn(2, { title: '', verses: ['', '\\nA\\n\\'] }), hymn(194)])).toEqual([]);
  });

  it.each([
    ['a document that is an object', { id: 1 }, ['the catalogue is an object, not an array of hymn records']],
    ['a document that is null', null, ['the catalogue is null, not an array of hymn records']],
    ['a record that is a string', [hymn(1), 'hymn'], ['record 1: is a string, not an object']],
    ['a record that is null', [null], ['record 0: is null, not an object']],
    ['a record that is an array', [hymn(1), [2]], ['record 1: is an array, not an object']],
    ['a missing chorus', [hymn(1), without('chorus', hymn(2))], ['record 1 (id 2): member "chorus" is missing']],
    ['a missing id', [without('id', hymn(1))], ['record 0: member "id" is missing']],
    ['an extra member', [hymn(1, { author: 'x' })], ['record 0 (id 1): member "author" is not a hymn record member']],
    ['a null title', [hymn(1, { title: null })], ['record 0 (id 1): title is null, expected a string']],
    ['a numeric reference', [hymn(1, { reference: 12 })], ['record 0 (id 1): reference is a number, expected a string']],
    ['an id given as text', [hymn(1), hymn(2, { id: '2' })], ['record 1: id is a string, expected an integer']],
    ['an id that is not whole', [hymn(1), hymn(2, { id: 2.5 })], ['record 1 (id 2.5): id 2.5 is not an integer']],
    ['a repeated id', [hymn(1), hymn(2), hymn(2)], ['record 2 (id 2): id 2 is not unique: record 1 has it too']],
    ['ids out of order', [hymn(1), hymn(5), hymn(3)], ['record 2 (id 3): id 3 is out of order: it follows id 5']],
    ['verses that are a string', [hymn(1, { verses: 'One' })], ['record 0 (id 1): verses is a string, expected an array of strings']],
    ['no verses', [hymn(1, { verses: [] })], ['record 0 (id 1): verses is empty: a hymn has at least one verse']],
    ['a verse that is null', [hymn(1, { verses: ['One', null] })], ['record 0 (id 1): verse 2 is null, expected a string']],
    ['a newline in a verse', [hymn(1, { verses: ['One', 'Two\nThree'] })], ['record 0 (id 1): verse 2 holds a newline']],
    ['a carriage return in a title', [hymn(1, { title: 'A\rB' })], ['record 0 (id 1): title holds a carriage return']],
    ['a tab in a chorus', [hymn(1, { chorus: 'A\tB' })], ['record 0 (id 1): chorus holds a tab']],
  ])('reports %s', (_, document, expected) => {
    expect(catalogueProblems(document)).toEqual(expected);
  });

  it('reports every problem of every record, not just the first', () => {
    const problems = catalogueProblems([hymn(3, { title: null, extra: 1 }), hymn(2, { verses: [] })]);
    expect(problems).toEqual([
      'record 0 (id 3): member "extra" is not a hymn record member',
      'record 0 (id 3): title is null, expected a string',
      'record 1 (id 2): id 2 is out of order: it follows id 3',
      'record 1 (id 2): verses is empty: a hymn has at least one verse',
    ]);
  });
});

describe('validateCatalogue', () => {
  it('returns a well-formed document as it is', () => {
    const document = [hymn(1), hymn(2)];
    expect(validateCatalogue(document)).toBe(document);
  });

  it('throws one error that lists all problems', () => {
    expect(() => validateCatalogue([hymn(1, { chorus: null }), 'x'])).toThrow(
      /record 0 \(id 1\): chorus is null, expected a string\n {2}- record 1: is a string, not an object/,
    );
  });
});
