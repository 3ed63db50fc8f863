// Writes frontend/data/catalogue.json: 193 placeholder hymns whose shape (ids, verse and line
// counts, separators, special characters, references) is that of the real hymn book, so the
// reader can be built and tested before the real texts are dropped in. The output depends on
// the seed alone. Every property of the real file is checked before anything is written.
//
//   node scripts/catalogue/generate-catalogue.mjs [output path]

import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { emptyReferenceIds, noChorusIds, shippedPropertyFailures } from './shipped-properties.mjs';
import { lineMaker, portugueseTitles, hymnTitles } from './hymn-words.mjs';

const SEP = '\\n';
const SEED = 0x4b6f7276;

/** mulberry32: a small seeded generator, good enough for shuffling placeholder text. */
function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function shuffled(items, random) {
  const copy = [...items];
  for (let i = copy.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  return copy;
}

const repeat = (value, times) => Array.from({ length: times }, () => value);

export function generateCatalogue(seed = SEED) {
  const random = seededRandom(seed);
  const pick = (items) => items[Math.floor(random() * items.length)];
  const ids = Array.from({ length: 194 }, (_, i) => i + 1).filter((id) => id !== 79);

  // Shape: verses per hymn and lines per verse and chorus.
  const verseCount = { 15: 4, 17: 4, 54: 4, 63: 4, 74: 4, 191: 4, 37: 2, 91: 2, 179: 2, 5: 1, 178: 1, 188: 1, 190: 5, 78: 11 };
  const fixedLines = { '78:10': 0, '78:4': 1, '54:2': 4, '78:9': 4 };
  // Longer and shorter verses are handed out in runs, so a hymn tends to keep one verse length.
  const unusual = [...repeat(8, 47), ...repeat(6, 18), ...repeat(5, 16), ...repeat(7, 4), ...repeat(3, 10), ...repeat(2, 16), ...repeat(1, 6)];
  const verseLines = new Map();
  for (const id of shuffled(ids, random)) {
    const counts = [];
    for (let v = 1; v <= (verseCount[id] ?? 3); v++) {
      const fixed = fixedLines[`${id}:${v}`];
      counts.push(fixed ?? (unusual.length ? unusual.shift() : 4));
    }
    verseLines.set(id, counts);
  }
  const withChorus = ids.filter((id) => !noChorusIds.includes(id));
  const chorusCounts = shuffled([...repeat(4, 117), ...repeat(2, 12), ...repeat(3, 5), ...repeat(6, 5), ...repeat(5, 4)], random);
  const chorusLines = new Map(withChorus.map((id, i) => [id, chorusCounts[i]]));

  // Plain lines; `frozen` lines take no decoration.
  const makeLine = lineMaker(random);
  const texts = [];
  for (const id of ids) {
    verseLines.get(id).forEach((n, i) => texts.push({ id, kind: 'verse', verse: i + 1, lines: stanza(makeLine, n), frozen: new Set() }));
    if (chorusLines.has(id)) texts.push({ id, kind: 'chorus', lines: stanza(makeLine, chorusLines.get(id)), frozen: new Set() });
  }
  const verse = (id, n) => texts.find((t) => t.kind === 'verse' && t.id === id && t.verse === n);
  verse(78, 4).lines = ['\\'];
  verse(78, 4).frozen.add(0);
  for (const [id, n] of [[54, 2], [78, 9]]) {
    const t = verse(id, n);
    t.lines[t.lines.length - 1] = '\\';
    t.frozen.add(t.lines.length - 1);
  }
  const carol = texts.find((t) => t.kind === 'chorus' && t.lines.length === 4);
  carol.lines[0] = 'Noël, noël, the King is born!';

  decorate(texts, random);

  const last54v4 = verse(54, 4).lines;
  last54v4[last54v4.length - 1] = last54v4[last54v4.length - 1].replace(/[,;.!]$/, '') + ' \\';
  const leading = new Set([verse(15, 2), verse(54, 3), verse(78, 5)]);

  const joined = (t) => (leading.has(t) ? SEP : '') + t.lines.join(SEP);
  const titles = hymnTitles(ids, random);
  const references = makeReferences(ids, random, pick);
  return ids.map((id) => ({
    id,
    title: titles.get(id),
    reference: references.get(id),
    verses: texts.filter((t) => t.kind === 'verse' && t.id === id).map(joined),
    chorus: texts.filter((t) => t.kind === 'chorus' && t.id === id).map(joined)[0] ?? '',
  }));
}

/** n lines; the last closes the stanza with a full stop or an exclamation mark. */
function stanza(makeLine, n) {
  const lines = Array.from({ length: n }, () => makeLine() + ',');
  if (n > 0) lines[n - 1] = lines[n - 1].replace(/,$/, n % 2 ? '!' : '.');
  return lines;
}

/** Elisions written with a grave accent (or now and then an apostrophe), as old hymn books print them. */
const elisions = {
  heaven: 'heav`n', Heaven: 'Heav`n', over: 'o`er', Over: 'O`er', never: 'ne`er', Never: 'Ne`er', ever: 'e`er',
  Ever: 'E`er', power: 'pow`r', even: 'e`en', Even: 'E`en', wandering: 'wand`ring', Wandering: 'Wand`ring',
  flowers: 'flow`rs', amid: '`mid', Amid: '`Mid',
};

/**
 * Puts in the marked characters, each exactly as often as the real book has them: 521 grave
 * accents in verses and 110 in choruses, 18 apostrophes, 15 opening and 14 closing quotes,
 * and two blanks in a row in 13 verse strings and 4 choruses.
 */
function decorate(texts, random) {
  const spots = { verse: [], chorus: [] };
  for (const t of texts)
    t.lines.forEach((line, l) => {
      if (t.frozen.has(l)) return;
      line.split(' ').forEach((word, w) => {
        const bare = word.replace(/[,;.!?]$/, '');
        if (elisions[bare]) spots[t.kind].push({ t, l, w, bare });
      });
    });
  const verseSpots = shuffled(spots.verse, random);
  const chorusSpots = shuffled(spots.chorus, random);
  const elide = (spot, mark) => {
    const words = spot.t.lines[spot.l].split(' ');
    words[spot.w] = words[spot.w].replace(spot.bare, elisions[spot.bare].replace('`', mark));
    spot.t.lines[spot.l] = words.join(' ');
  };
  verseSpots.splice(0, 521).forEach((s) => elide(s, '`'));
  chorusSpots.splice(0, 110).forEach((s) => elide(s, '`'));
  [...verseSpots.splice(0, 12), ...chorusSpots.splice(0, 6)].forEach((s) => elide(s, "'"));

  const open = (t) => t.lines.map((line, l) => ({ t, l })).filter(({ l }) => !t.frozen.has(l));
  const lineSpots = shuffled(texts.flatMap(open), random);
  for (const [i, { t, l }] of lineSpots.slice(0, 15).entries()) {
    const words = t.lines[l].split(' ');
    const from = Math.floor(random() * Math.max(1, words.length - 2));
    words[from] = '\u201c' + words[from];
    if (i < 14) {
      const to = Math.min(words.length - 1, from + 1 + Math.floor(random() * 3));
      words[to] = words[to].replace(/([,;.!?]?)$/, '\u201d$1');
    }
    t.lines[l] = words.join(' ');
  }

  const widen = (t) => {
    const candidates = open(t).filter(({ l }) => t.lines[l].includes(' '));
    const { l } = candidates[Math.floor(random() * candidates.length)];
    const words = t.lines[l].split(' ');
    const at = 1 + Math.floor(random() * (words.length - 1));
    t.lines[l] = [...words.slice(0, at), '', ...words.slice(at)].join(' ');
  };
  const spaced = (kind) => texts.filter((t) => t.kind === kind && open(t).some(({ l }) => t.lines[l].includes(' ')));
  shuffled(spaced('verse'), random).slice(0, 13).forEach(widen);
  shuffled(spaced('chorus'), random).slice(0, 4).forEach(widen);
}

/** Portuguese references in the book's six forms, with its two shared references. */
function makeReferences(ids, random, pick) {
  const references = new Map();
  const withReference = ids.filter((id) => !emptyReferenceIds.includes(id));
  const copies = { 123: 9, 73: 54 };
  const fixedForm = { 104: 'tight', 170: 'tight', 56: 'spaced', 69: 'wide', 189: 'parenthesised' };
  const free = withReference.filter((id) => !(id in copies) && !(id in fixedForm) && id !== 9 && id !== 54);
  const dashed = new Set(shuffled(free, random).slice(0, 30));
  // Numbers 1 to 603, none holding the digits 79, so that searching "79" finds hymn 179 alone.
  const numbers = shuffled(
    Array.from({ length: 603 }, (_, i) => i + 1).filter((n) => !String(n).includes('79') && n !== 1 && n !== 603),
    random,
  );
  numbers.splice(0, 0, 1, 603);
  const titles = shuffled(portugueseTitles(), random);
  let sharedNumber;
  for (const id of withReference) {
    if (id in copies) {
      references.set(id, references.get(copies[id]));
      continue;
    }
    const number = id === 31 ? sharedNumber : numbers.shift();
    if (id === 30) sharedNumber = number;
    const title = titles.shift();
    const form = fixedForm[id] ?? (dashed.has(id) ? 'dashed' : 'plain');
    references.set(
      id,
      {
        plain: `${number}- ${title}`,
        dashed: `${number} \u2013 ${title}`,
        tight: `${number}-${title}`,
        spaced: `${number} - ${title}`,
        wide: `${number} -  ${title}`,
        parenthesised: `(${number}- ${title})`,
      }[form],
    );
  }
  for (const id of emptyReferenceIds) references.set(id, '');
  void pick;
  return references;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const records = generateCatalogue();
  const failures = shippedPropertyFailures(records);
  if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
  const out = process.argv[2] ?? fileURLToPath(new URL('../../frontend/data/catalogue.json', import.meta.url));
  writeFileSync(out, JSON.stringify(records, null, 1) + '\n');
  console.log(`wrote ${records.length} hymns to ${out}`);
}
