/** Units of the visit-time label, longest first, with their length in seconds. */
const units: readonly { word: string; seconds: number }[] = [
  { word: 'ano', seconds: 31_536_000 },
  { word: 'mês', seconds: 2_592_000 },
  { word: 'semana', seconds: 604_800 },
  { word: 'dia', seconds: 86_400 },
  { word: 'hora', seconds: 3_600 },
  { word: 'minuto', seconds: 60 },
];

/**
 * How long ago a hymn was opened, in Portuguese: "Visto agora" under a minute (a visit in
 * the future included), otherwise "Visto há <n> <unit> atrás" in the largest unit that fits,
 * with the count rounded down and written in full decimal digits. Plurals just append "s",
 * so "mês" becomes "mêss". A time that is not a finite number reads "Visto agora".
 */
export function formatSeenLabel(visit: number, now: number): string {
  const elapsed = Math.max(0, Math.floor((now - visit) / 1000));
  // NaN or an infinite time (a stored timestamp such as 1e400 parses to Infinity) says
  // nothing about when the hymn was opened: read it as a visit of unknown time, like 0.
  if (!Number.isFinite(elapsed)) return 'Visto agora';
  const unit = units.find((candidate) => candidate.seconds <= elapsed);
  if (!unit) return 'Visto agora';
  const count = Math.floor(elapsed / unit.seconds);
  // BigInt writes every digit, where a number of 10^21 or more would turn to "1e+21".
  return `Visto há ${BigInt(count)} ${unit.word}${count === 1 ? '' : 's'} atrás`;
}
