// Prints how long one full recomputation of the hymn list takes over the whole catalogue,
// for a few typical searches: the median and the slowest of many runs, after a warm-up.
//
//   npm run bench:filter

import { performance } from 'node:perf_hooks';
import { hymns } from '../../frontend/data/hymns';
import { filterHymns, type FilterInputs } from '../../frontend/state/search';

const runs = 2000;
const base: FilterInputs = {
  section: 'library',
  query: '',
  favorites: [1, 4],
  history: [1, 3, 5].map((id) => ({ id, timestamp: 0 })),
  searchReference: true,
  searchLyrics: true,
};
const cases: [string, Partial<FilterInputs>][] = [
  ['empty query', {}],
  ['one letter "a"', { query: 'a' }],
  ['word "glory"', { query: 'glory' }],
  ['no match "zzzz"', { query: 'zzzz' }],
  ['"zzzz", lyrics off', { query: 'zzzz', searchLyrics: false }],
  ['number "12"', { query: '12' }],
  ['favourites, "love"', { section: 'favorites', query: 'love' }],
];

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

console.log(`filterHymns over ${hymns.length} hymns, ${runs} runs each`);
for (const [name, fields] of cases) {
  const inputs = { ...base, ...fields };
  for (let i = 0; i < 200; i++) filterHymns(hymns, inputs);
  const times: number[] = [];
  let listed = 0;
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    listed = filterHymns(hymns, inputs).length;
    times.push(performance.now() - start);
  }
  console.log(
    `${name.padEnd(22)} ${String(listed).padStart(3)} listed  median ${(median(times) * 1000).toFixed(1).padStart(7)} µs  max ${(Math.max(...times) * 1000).toFixed(1).padStart(8)} µs`,
  );
}
