// Word stock for the placeholder hymns: lines in an old-fashioned English hymn idiom, hymn
// titles, and Portuguese hymn titles for the references.

const names = ['the Lord', 'the Saviour', 'the Lamb', 'our King', 'the Shepherd', 'Jesus', 'the Father', 'the Spirit', 'our God', 'the Master', 'Christ'];
const nouns = ['glory', 'mercy', 'grace', 'love', 'light', 'peace', 'kingdom', 'promise', 'name', 'cross', 'word', 'voice', 'throne', 'morning', 'river', 'mountain', 'harvest', 'temple', 'fountain', 'valley', 'shadow', 'dawning'];
const adjectives = ['holy', 'faithful', 'gentle', 'mighty', 'tender', 'boundless', 'precious', 'glad', 'lowly', 'endless', 'radiant', 'steadfast', 'wondrous', 'blessed'];
const verbs = ['sing', 'praise', 'bless', 'follow', 'trust', 'seek', 'adore', 'proclaim', 'behold', 'exalt', 'rest in', 'hold to'];
const verbs3 = ['shines', 'reigns', 'calls', 'waits', 'leads us', 'abides', 'prevails', 'endures', 'rises', 'draws near'];
const pronouns = ['we', 'I', 'they', 'all saints', 'my soul', 'our hearts'];
const possessives = ['His', 'Thy', 'our', 'my'];
const adverbs = ['for ever', 'today', 'with joy', 'in song', 'alone', 'once more', 'again', 'on high', 'evermore', 'by faith'];
const places = ['far from home', 'through the night', 'in the desert', 'on the hillside', 'by the shore', 'through the storm', 'in the city'];

const templates = [
  (w) => `${cap(w(verbs))} the ${w(nouns)} of ${w(names)}`,
  (w) => `${cap(w(names))} is ${w(adjectives)} and ${w(adjectives)}`,
  (w) => `O ${w(adjectives)} ${w(nouns)}, we ${w(verbs)} Thee`,
  (w) => `Over the ${w(nouns)} the ${w(nouns)} ${w(verbs3)}`,
  (w) => `In heaven ${w(pronouns)} ${w(verbs)} ${w(possessives)} ${w(nouns)}`,
  (w) => `Never shall ${w(pronouns)} ${w(verbs)} in vain`,
  (w) => `Ever ${w(adjectives)} is ${w(possessives)} ${w(nouns)}`,
  (w) => `By ${w(possessives)} power ${w(pronouns)} ${w(verbs)} ${w(adverbs)}`,
  (w) => `Wandering ${w(places)}, I heard ${w(possessives)} ${w(nouns)}`,
  (w) => `Even ${w(places)} ${w(names)} ${w(verbs3)}`,
  (w) => `${cap(w(pronouns))} ${w(verbs)} ${w(names)} amid the ${w(nouns)}`,
  (w) => `Heaven and earth proclaim ${w(possessives)} ${w(nouns)}`,
  (w) => `Sing, my soul, the ${w(nouns)} ${w(verbs3)}`,
  (w) => `The ${w(nouns)} of heaven ${w(verbs3)} ${w(adverbs)}`,
  (w) => `Come, ye ${w(adjectives)}, ${w(verbs)} ${w(names)}`,
  (w) => `Where the flowers of ${w(nouns)} never fade`,
  (w) => `${cap(w(names))} ${w(verbs3)} over every ${w(nouns)}`,
  (w) => `And even now ${w(possessives)} ${w(nouns)} ${w(verbs3)}`,
  (w) => `Lift up your eyes, the ${w(nouns)} ${w(verbs3)}`,
  (w) => `Safe in ${w(possessives)} power for ever more`,
  (w) => `Hallelujah, ${w(verbs)} ${w(names)}`,
];

const cap = (text) => text[0].toUpperCase() + text.slice(1);

/** A maker of plain hymn lines (no end punctuation, no marks), drawing on `random`. */
export function lineMaker(random) {
  const w = (items) => items[Math.floor(random() * items.length)];
  return () => w(templates)(w);
}

const titleHeads = ['Come', 'Praise', 'Sing of', 'Behold', 'Hail', 'Follow', 'Trust in', 'Rejoice in', 'Rest in', 'Walk with'];
const titleTails = ['the Risen Lord', 'the Lamb of God', 'the King of Glory', 'the Shepherd', 'the Morning Star', 'His Holy Name', 'the Living Word', 'the Saviour', 'the Rock of Ages', 'the Prince of Peace', 'the Father', 'the Light', 'His Mercy', 'His Promise', 'the Cross'];
const titleAdjectives = ['Wondrous', 'Blessed', 'Precious', 'Boundless', 'Steadfast', 'Tender', 'Glorious', 'Faithful'];
const titleNouns = ['Love', 'Grace', 'Peace', 'Morning', 'Fountain', 'Harvest', 'Refuge', 'Promise', 'Kingdom', 'Dawning', 'Mercy'];

/**
 * Titles by hymn id: unique but for hymns 15 and 17, which share theirs; empty for 115 and
 * 178; the longest (hymn 42) has 38 characters. One title holds a grave accent, one an en
 * dash, five hold two blanks in a row.
 */
export function hymnTitles(ids, random) {
  const pool = [];
  for (const head of titleHeads) for (const tail of titleTails) pool.push(`${head} ${tail}`);
  for (const adjective of titleAdjectives) for (const noun of titleNouns) pool.push(`${adjective} ${noun}`, `O ${adjective} ${noun}`);
  const candidates = [...new Set(pool)].filter((t) => t.length <= 30);
  for (let i = candidates.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [candidates[i], candidates[j]] = [candidates[j], candidates[i]];
  }
  const titles = new Map(ids.map((id) => [id, candidates.shift()]));
  titles.set(115, '');
  titles.set(178, '');
  titles.set(17, titles.get(15));
  titles.set(42, 'Guide Me, O Thou Great Shepherd Divine');
  titles.set(64, 'O`er the Hills of Morning');
  titles.set(88, 'Hosanna \u2013 Blessed Is He');
  for (const id of [7, 26, 97, 140, 166]) titles.set(id, titles.get(id).replace(' ', '  '));
  return titles;
}

const ptVerbs = ['Louvai', 'Exaltai', 'Adorai', 'Bendizei', 'Glorificai', 'Celebrai', 'Buscai', 'Contemplai', 'Segui', 'Proclamai', 'Servi'];
const ptObjects = ['o Senhor', 'o Rei da Glória', 'o Bom Pastor', 'a Graça de Deus', 'o Santo Nome', 'o Cordeiro', 'o Salvador', 'o Deus de Amor', 'a Cruz de Cristo', 'o Espírito Santo', 'a Luz do Céu', 'o Criador', 'o Redentor', 'a Rocha Eterna', 'o Príncipe da Paz', 'a Palavra Santa'];
const ptSubjects = ['Cristo', 'Jesus', 'Deus', 'O Senhor', 'O Salvador'];
const ptPredicates = ['Vive', 'é Fiel', 'Virá', 'é Minha Luz', 'Me Guia', 'Está Aqui', 'Reina', 'é o Caminho', 'Me Ama', 'Nos Chama'];

/** Portuguese hymn titles, all distinct, each of several words. */
export function portugueseTitles() {
  const titles = [];
  for (const verb of ptVerbs) for (const object of ptObjects) titles.push(`${verb} ${object}`);
  for (const subject of ptSubjects) for (const predicate of ptPredicates) titles.push(`${subject} ${predicate}`);
  return titles;
}
