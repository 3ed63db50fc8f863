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
 * with the count rounded down. Plurals just append "s", so "mês" becomes "mêss".
 */
export function formatSeenLabel(visit: number, now: number): string {
  const elapsed = Math.max(0, Math.floor((now - visit) / 1000));
  const unit = units.find((candidate) => candidate.seconds <= elapsed);
  if (!unit) return 'Visto agora';
  const count = Math.floor(elapsed / unit.seconds);
  return `Visto há ${count} ${unit.word}${count === 1 ? '' : 's'} atrás`;
}
