// Properties that a faithful copy of the hymn book's data file has. Each check looks at the
// raw records (as JSON-decoded) and returns null when the property holds, or a short text
// saying what differs. The catalogue generator refuses to write a file that fails one, and
// the property test runs them against frontend/data/catalogue.json.

const SEP = '\\n';
const MEMBERS = ['id', 'title', 'reference', 'verses', 'chorus'];

const lines = (text) => text.split(SEP).filter((piece) => piece !== '');
const count = (text, needle) => text.split(needle).length - 1;
const byId = (records) => new Map(records.map((record) => [record.id, record]));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const differ = (what, actual, expected) =>
  same(actual, expected) ? null : `${what}: found ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`;
const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);
const idsWhere = (records, test) => records.filter(test).map((record) => record.id);
const tally = (values) => {
  const counts = {};
  for (const value of values) counts[value] = (counts[value] ?? 0) + 1;
  return counts;
};
const allTexts = (records) =>
  records.flatMap((r) => [
    { kind: 'title', id: r.id, text: r.title },
    { kind: 'reference', id: r.id, text: r.reference },
    ...r.verses.map((text, i) => ({ kind: 'verse', id: r.id, verse: i + 1, text })),
    { kind: 'chorus', id: r.id, text: r.chorus },
  ]);
const countByKind = (records, needle) => {
  const counts = { title: 0, reference: 0, verse: 0, chorus: 0 };
  for (const { kind, text } of allTexts(records)) counts[kind] += count(text, needle);
  return counts;
};
/** Reference number: the leading digits, after an opening parenthesis if there is one. */
const referenceNumber = (reference) => Number(/^\(?(\d+)/.exec(reference)?.[1] ?? NaN);
/** Reference title: what follows the number and its hyphen or dash. */
const referenceTitle = (reference) => reference.replace(/^\(?\d+ *[-\u2013] */u, '').replace(/\)$/u, '');
const isAccentedLetter = (ch) => {
  const decomposed = ch.normalize('NFD');
  return decomposed !== ch && /^[A-Za-z][\u0300-\u036f]+$/.test(decomposed);
};

export const emptyReferenceIds = [
  8, 15, 17, 40, 46, 76, 77, 91, 98, 100, 105, 108, 109, 139, 141, 143, 152, 173, 175, 178, 183, 187, 188, 190, 191,
  192, 193, 194,
];
export const noChorusIds = [
  1, 2, 4, 5, 6, 8, 11, 15, 28, 30, 33, 35, 37, 46, 47, 49, 54, 58, 60, 62, 72, 73, 92, 94, 100, 101, 102, 108, 109,
  110, 113, 119, 132, 144, 147, 151, 152, 154, 173, 174, 175, 176, 177, 178, 179, 181, 185, 186, 188, 190,
];

/** Reference forms: pattern, and how many references take it (with the hymns when few do). */
export const referenceForms = [
  { name: 'number, hyphen, blank, title', pattern: /^\d+- \S(.*\S)?$/u, count: 130 },
  { name: 'number, blank, en dash, blank, title', pattern: /^\d+ \u2013 \S(.*\S)?$/u, count: 30 },
  { name: 'number, hyphen, title', pattern: /^\d+-[^\s\d](.*\S)?$/u, ids: [104, 170] },
  { name: 'number, blank, hyphen, blank, title', pattern: /^\d+ - \S(.*\S)?$/u, ids: [56] },
  { name: 'number, blank, hyphen, two blanks, title', pattern: /^\d+ - {2}\S(.*\S)?$/u, ids: [69] },
  { name: 'first form in parentheses', pattern: /^\(\d+- \S(.*\S)?\)$/u, ids: [189] },
];

export const shippedProperties = [
  {
    name: '193 records, ids 1 to 194 ascending without 79',
    check: (records) =>
      Array.isArray(records) ? differ('ids', records.map((r) => r.id), range(1, 194).filter((id) => id !== 79)) : 'not an array',
  },
  {
    name: 'each record has exactly id, title, reference, verses, chorus, in that order and of the right types',
    check: (records) => {
      for (const r of records) {
        if (!same(Object.keys(r), MEMBERS)) return `hymn ${r.id}: members ${Object.keys(r).join(', ')}`;
        if (!Number.isInteger(r.id)) return `hymn ${r.id}: id is not an integer`;
        for (const member of ['title', 'reference', 'chorus'])
          if (typeof r[member] !== 'string') return `hymn ${r.id}: ${member} is not a string`;
        if (!Array.isArray(r.verses) || r.verses.length === 0 || r.verses.some((v) => typeof v !== 'string'))
          return `hymn ${r.id}: verses is not a non-empty array of strings`;
      }
      return null;
    },
  },
  {
    name: 'verses per hymn',
    check: (records) => {
      const special = { 15: 4, 17: 4, 54: 4, 63: 4, 74: 4, 191: 4, 37: 2, 91: 2, 179: 2, 5: 1, 178: 1, 188: 1, 190: 5, 78: 11 };
      const wrong = records.filter((r) => r.verses.length !== (special[r.id] ?? 3)).map((r) => `${r.id}:${r.verses.length}`);
      return wrong.length ? `unexpected verse counts ${wrong.join(' ')}` : null;
    },
  },
  {
    name: '586 verse strings',
    check: (records) => differ('verse strings', records.reduce((n, r) => n + r.verses.length, 0), 586),
  },
  {
    name: 'exactly the 50 listed hymns have no chorus',
    check: (records) => differ('hymns without chorus', idsWhere(records, (r) => r.chorus === ''), noChorusIds),
  },
  {
    name: 'lines per verse after splitting',
    check: (records) =>
      differ(
        'verses by line count',
        tally(records.flatMap((r) => r.verses.map((v) => lines(v).length))),
        { 0: 1, 1: 7, 2: 16, 3: 10, 4: 467, 5: 16, 6: 18, 7: 4, 8: 47 },
      ),
  },
  {
    name: 'lines per chorus after splitting',
    check: (records) =>
      differ(
        'choruses by line count',
        tally(records.filter((r) => r.chorus !== '').map((r) => lines(r.chorus).length)),
        { 2: 12, 3: 5, 4: 117, 5: 4, 6: 5 },
      ),
  },
  {
    name: '2,529 verse lines, 557 chorus lines, 3,086 in all',
    check: (records) => {
      const verse = records.reduce((n, r) => n + r.verses.reduce((m, v) => m + lines(v).length, 0), 0);
      const chorus = records.reduce((n, r) => n + lines(r.chorus).length, 0);
      return differ('verse, chorus, all lines', [verse, chorus, verse + chorus], [2529, 557, 3086]);
    },
  },
  {
    name: '2,361 separators: 1,947 in verses, 414 in choruses, none in titles or references',
    check: (records) => differ('separators by kind', countByKind(records, SEP), { title: 0, reference: 0, verse: 1947, chorus: 414 }),
  },
  {
    name: 'three verse strings begin with a separator: 15 v2, 54 v3, 78 v5',
    check: (records) =>
      differ(
        'verses beginning with a separator',
        allTexts(records).filter((t) => t.text.startsWith(SEP)).map((t) => `${t.id}v${t.verse ?? t.kind}`),
        ['15v2', '54v3', '78v5'],
      ),
  },
  {
    name: 'no string ends with a separator and no two separators stand together',
    check: (records) => {
      const bad = allTexts(records).find((t) => t.text.endsWith(SEP) || t.text.includes(SEP + SEP));
      return bad ? `hymn ${bad.id} ${bad.kind} ${bad.verse ?? ''}: ${JSON.stringify(bad.text)}` : null;
    },
  },
  {
    name: 'the only empty verse string is hymn 78 verse 10',
    check: (records) =>
      differ('empty verses', allTexts(records).filter((t) => t.kind === 'verse' && t.text === '').map((t) => `${t.id}v${t.verse}`), ['78v10']),
  },
  {
    name: 'four lone backslashes: 78 v4 whole, 54 v2 and 78 v9 last line, end of 54 v4',
    check: (records) => {
      const lone = allTexts(records).flatMap((t) =>
        [...t.text.matchAll(/\\(?!n)/g)].map((m) => `${t.id}${t.kind === 'verse' ? `v${t.verse}` : t.kind}@${m.index}/${t.text.length}`),
      );
      const hymn = byId(records);
      const v = (id, n) => hymn.get(id)?.verses[n - 1] ?? '';
      const problems = [];
      if (lone.length !== 4) problems.push(`lone backslashes at ${lone.join(' ')}`);
      if (v(78, 4) !== '\\') problems.push('78 v4 is not a single backslash');
      for (const [id, n] of [[54, 2], [78, 9]]) if (!v(id, n).endsWith(SEP + '\\')) problems.push(`${id} v${n} does not end with separator and backslash`);
      if (!/[^\s\\] \\$/.test(v(54, 4)) || v(54, 4).endsWith(SEP + ' \\')) problems.push('54 v4 does not end in a blank and a backslash');
      return problems.length ? problems.join('; ') : null;
    },
  },
  {
    name: 'empty titles in hymns 115 and 178 only',
    check: (records) => differ('empty titles', idsWhere(records, (r) => r.title === ''), [115, 178]),
  },
  {
    name: 'hymns 15 and 17 share the only repeated title',
    check: (records) => {
      const groups = group(records.filter((r) => r.title), (r) => r.title);
      return differ('titles held by more than one hymn', groups.filter((g) => g.length > 1).map((g) => g.map((r) => r.id)), [[15, 17]]);
    },
  },
  {
    name: 'the longest title has 38 characters',
    check: (records) => differ('longest title', Math.max(...records.map((r) => [...r.title].length)), 38),
  },
  {
    name: 'exactly the 28 listed hymns have no reference',
    check: (records) => differ('hymns without reference', idsWhere(records, (r) => r.reference === ''), emptyReferenceIds),
  },
  {
    name: 'references take the six forms in the listed numbers',
    check: (records) => {
      const withRef = records.filter((r) => r.reference !== '');
      const problems = [];
      for (const form of referenceForms) {
        const ids = idsWhere(withRef, (r) => form.pattern.test(r.reference));
        if (form.ids ? !same(ids, form.ids) : ids.length !== form.count) problems.push(`${form.name}: ${ids.length} (${ids.join(',')})`);
      }
      const unmatched = withRef.filter((r) => !referenceForms.some((f) => f.pattern.test(r.reference)));
      if (unmatched.length) problems.push(`no form: ${unmatched.map((r) => r.id).join(',')}`);
      return problems.length ? problems.join('; ') : null;
    },
  },
  {
    name: 'reference numbers lie between 1 and 603',
    check: (records) => {
      const bad = records.filter((r) => r.reference !== '' && !(referenceNumber(r.reference) >= 1 && referenceNumber(r.reference) <= 603));
      return bad.length ? `out of range: ${bad.map((r) => `${r.id}:${r.reference}`).join(', ')}` : null;
    },
  },
  {
    name: 'hymns 9 and 123 share a reference, so do 54 and 73, and no others',
    check: (records) => {
      const groups = group(records.filter((r) => r.reference), (r) => r.reference);
      return differ('shared references', groups.filter((g) => g.length > 1).map((g) => g.map((r) => r.id)), [[9, 123], [54, 73]]);
    },
  },
  {
    name: 'hymns 30 and 31 have the same reference number and different titles',
    check: (records) => {
      const groups = group(records.filter((r) => r.reference), (r) => referenceNumber(r.reference));
      const shared = groups.filter((g) => g.length > 1).map((g) => g.map((r) => r.id));
      const hymn = byId(records);
      return (
        differ('reference numbers held by more than one hymn', shared, [[9, 123], [30, 31], [54, 73]]) ??
        (referenceTitle(hymn.get(30)?.reference ?? '') === referenceTitle(hymn.get(31)?.reference ?? '')
          ? 'hymns 30 and 31 have the same reference title'
          : null)
      );
    },
  },
  {
    name: 'no newline, carriage return or tab in any text',
    check: (records) => {
      const bad = allTexts(records).find((t) => /[\n\r\t]/.test(t.text));
      return bad ? `hymn ${bad.id} ${bad.kind}` : null;
    },
  },
  {
    name: 'no text begins or ends with a blank, no line is blanks alone',
    check: (records) => {
      const bad = allTexts(records).find((t) => t.text !== t.text.trim() || t.text.split(SEP).some((l) => l !== '' && l.trim() === ''));
      return bad ? `hymn ${bad.id} ${bad.kind} ${bad.verse ?? ''}: ${JSON.stringify(bad.text)}` : null;
    },
  },
  {
    name: 'two blanks in a row in 5 titles, 1 reference, 4 choruses, 13 verse strings',
    check: (records) => {
      const counts = { title: 0, reference: 0, verse: 0, chorus: 0 };
      for (const t of allTexts(records)) if (t.text.includes('  ')) counts[t.kind] += 1;
      return differ('texts with two blanks in a row', counts, { title: 5, reference: 1, verse: 13, chorus: 4 });
    },
  },
  {
    name: 'grave accent 632 times: 521 in verses, 110 in choruses, 1 in a title, nearly always after a letter',
    check: (records) => {
      const problem = differ('grave accents by kind', countByKind(records, '`'), { title: 1, reference: 0, verse: 521, chorus: 110 });
      if (problem) return problem;
      const afterLetter = allTexts(records).reduce((n, t) => n + [...t.text.matchAll(/(?<=\p{L})`/gu)].length, 0);
      return afterLetter >= 0.9 * 632 ? null : `only ${afterLetter} of 632 grave accents follow a letter`;
    },
  },
  {
    name: 'straight apostrophe 18 times',
    check: (records) => differ('apostrophes', allTexts(records).reduce((n, t) => n + count(t.text, "'"), 0), 18),
  },
  {
    name: 'typographic double quotes only in verses and choruses: 15 opening, 14 closing',
    check: (records) => {
      const open = countByKind(records, '\u201c');
      const close = countByKind(records, '\u201d');
      return differ('opening and closing quotes by kind', [open, close], [
        { title: 0, reference: 0, verse: open.verse, chorus: 15 - open.verse },
        { title: 0, reference: 0, verse: close.verse, chorus: 14 - close.verse },
      ]);
    },
  },
  {
    name: 'en dash 31 times: 30 in references, 1 in a title',
    check: (records) => differ('en dashes by kind', countByKind(records, '\u2013'), { title: 1, reference: 30, verse: 0, chorus: 0 }),
  },
  {
    name: 'accented letters nearly all in references',
    check: (records) => {
      const counts = { title: 0, reference: 0, verse: 0, chorus: 0 };
      for (const t of allTexts(records)) for (const ch of t.text) if (isAccentedLetter(ch)) counts[t.kind] += 1;
      const all = counts.title + counts.reference + counts.verse + counts.chorus;
      return all > 0 && counts.reference >= 0.9 * all ? null : `accented letters by kind ${JSON.stringify(counts)}`;
    },
  },
];

function group(items, keyOf) {
  const groups = new Map();
  for (const item of items) {
    const key = keyOf(item);
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(item);
  }
  return [...groups.values()];
}

/** The failed properties of `records`, as "name: what differs" texts; empty when all hold. */
export function shippedPropertyFailures(records) {
  const failures = [];
  for (const { name, check } of shippedProperties) {
    let problem;
    try {
      problem = check(records);
    } catch (error) {
      problem = `check failed: ${error.message}`;
    }
    if (problem) failures.push(`${name}: ${problem}`);
  }
  return failures;
}
