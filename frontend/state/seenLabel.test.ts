import { describe, expect, it } from 'vitest';
import { formatSeenLabel } from './seenLabel';

const now = 1_700_000_000_000;

describe('formatSeenLabel', () => {
  it.each<[number, string]>([
    [-5_000, 'Visto agora'],
    [0, 'Visto agora'],
    [59_999, 'Visto agora'],
    [60_000, 'Visto há 1 minuto atrás'],
    [119_999, 'Visto há 1 minuto atrás'],
    [120_000, 'Visto há 2 minutos atrás'],
    [3_599_000, 'Visto há 59 minutos atrás'],
    [3_600_000, 'Visto há 1 hora atrás'],
    [7_200_000, 'Visto há 2 horas atrás'],
    [86_399_000, 'Visto há 23 horas atrás'],
    [86_400_000, 'Visto há 1 dia atrás'],
    [604_799_000, 'Visto há 6 dias atrás'],
    [604_800_000, 'Visto há 1 semana atrás'],
    [2_591_999_000, 'Visto há 4 semanas atrás'],
    [2_592_000_000, 'Visto há 1 mês atrás'],
    [5_184_000_000, 'Visto há 2 mêss atrás'],
    [31_535_999_000, 'Visto há 12 mêss atrás'],
    [31_536_000_000, 'Visto há 1 ano atrás'],
    [63_072_000_000, 'Visto há 2 anos atrás'],
  ])('%i ms ago reads "%s"', (difference, label) => {
    expect(formatSeenLabel(now - difference, now)).toBe(label);
  });

  it('reads "Visto agora" for a visit stamped 0 when given now in its place', () => {
    expect(formatSeenLabel(now, now)).toBe('Visto agora');
  });

  it('floors a fraction of a second, so 60 s less 1 ms is still now', () => {
    expect(formatSeenLabel(1_000.5, 61_000)).toBe('Visto agora');
    expect(formatSeenLabel(1_000, 61_000)).toBe('Visto há 1 minuto atrás');
  });

  it.each<[string, string, number, number]>([
    ['a visit at -Infinity (stored -1e400)', 'Visto agora', -Infinity, now],
    ['a visit at Infinity (stored 1e400)', 'Visto agora', Infinity, now],
    ['a visit that is NaN', 'Visto agora', NaN, now],
    ['a clock at Infinity', 'Visto agora', now, Infinity],
    ['a count of 10^21 years, in full digits,', 'Visto há 1000000000000000000000 anos atrás', 0, 31_536_000 * 1e24],
  ])('%s reads "%s"', (_, label, visit, current) => {
    expect(formatSeenLabel(visit, current)).toBe(label);
  });

  it('counts from the epoch for a visit stamped 0', () => {
    expect(formatSeenLabel(0, 63_072_000_000)).toBe('Visto há 2 anos atrás');
  });
});
