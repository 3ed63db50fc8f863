import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { formatSeenLabel } from './seenLabel';

const runs = { numRuns: 2000 };

/** The label's units, longest first, with their length in seconds. */
const units: readonly [string, number][] = [
  ['ano', 31_536_000],
  ['mês', 2_592_000],
  ['semana', 604_800],
  ['dia', 86_400],
  ['hora', 3_600],
  ['minuto', 60],
];
const countLabel = new RegExp(`^Visto há ([1-9][0-9]*) (${units.map(([word]) => word).join('|')})(s?) atrás$`);

/** The count and unit of a label, after checking that it reads as one of the two allowed forms. */
function parseLabel(label: string): { count: bigint; seconds: number } | 'now' {
  if (label === 'Visto agora') return 'now';
  const match = countLabel.exec(label);
  expect(match, `"${label}" is no visit label`).not.toBeNull();
  const [, digits, word, plural] = match!;
  expect(plural).toBe(digits === '1' ? '' : 's');
  return { count: BigInt(digits!), seconds: units.find(([w]) => w === word)![1] };
}

/** A time on the clock's range, in whole milliseconds. */
const clockTime = fc.integer({ min: 0, max: 4e12 });

/**
 * A difference in whole milliseconds, spread over every unit of the table rather than
 * uniformly (which would nearly always give years), from a little in the future to a
 * million years ago.
 */
const difference = fc.oneof(
  fc.integer({ min: -1e7, max: 0 }),
  ...[120, 7_200, 172_800, 1_209_600, 5_184_000, 63_072_000, 3.2e13].map((seconds) => fc.integer({ min: 0, max: seconds * 1000 })),
);

/** Any times at all: clock times a realistic distance apart, any doubles (NaN, ±Infinity, −0, huge) and mixes. */
const anyTime = fc.oneof(
  clockTime,
  fc.double(),
  fc.constantFrom(NaN, Infinity, -Infinity, -0, Number.MAX_VALUE, -Number.MAX_VALUE, Number.MIN_VALUE, 1e21, -1e40),
);
const anyPair = fc.oneof(
  fc.tuple(anyTime, anyTime),
  fc.tuple(clockTime, difference).map(([visit, ms]): [number, number] => [visit, visit + ms]),
);

describe('formatSeenLabel', () => {
  it('never throws and always reads "Visto agora" or "Visto há N unit(s) atrás" with N a positive whole number', () => {
    fc.assert(
      fc.property(anyPair, ([visit, now]) => {
        parseLabel(formatSeenLabel(visit, now));
      }),
      runs,
    );
  });

  it('reads "Visto agora" when either time is not a finite number', () => {
    fc.assert(
      fc.property(anyTime, fc.constantFrom(NaN, Infinity, -Infinity), fc.boolean(), (time, odd, oddIsVisit) => {
        const label = oddIsVisit ? formatSeenLabel(odd, time) : formatSeenLabel(time, odd);
        expect(label).toBe('Visto agora');
      }),
      runs,
    );
  });

  it('counts whole units of the largest unit that fits into the elapsed whole seconds', () => {
    // Whole milliseconds up to a million years: exact in doubles.
    fc.assert(
      fc.property(clockTime, difference, (visit, difference) => {
        const elapsed = BigInt(Math.max(0, Math.floor(difference / 1000)));
        const label = parseLabel(formatSeenLabel(visit, visit + difference));
        if (label === 'now') {
          expect(elapsed < 60n).toBe(true);
          return;
        }
        const unit = BigInt(label.seconds);
        expect(label.count * unit <= elapsed && elapsed < (label.count + 1n) * unit).toBe(true);
        const larger = units.filter(([, seconds]) => seconds > label.seconds).map(([, seconds]) => BigInt(seconds));
        expect(larger.every((seconds) => elapsed < seconds)).toBe(true);
      }),
      runs,
    );
  });

  it('never reads a longer time for a later visit', () => {
    const inSeconds = (label: ReturnType<typeof parseLabel>) => (label === 'now' ? 0n : label.count * BigInt(label.seconds));
    fc.assert(
      fc.property(clockTime, difference, difference, (now, a, b) => {
        const [earlier, later] = a >= b ? [now - a, now - b] : [now - b, now - a];
        expect(inSeconds(parseLabel(formatSeenLabel(later, now))) <= inSeconds(parseLabel(formatSeenLabel(earlier, now)))).toBe(true);
      }),
      runs,
    );
  });
});
