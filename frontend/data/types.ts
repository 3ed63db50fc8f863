/** One raw record of catalogue.json; multi-line texts use the two characters "\\n" as line separator. */
export interface HymnRecord {
  id: number;
  title: string;
  reference: string;
  verses: string[];
  chorus: string;
}

/** A prepared display record, built once from a HymnRecord. */
export interface Hymn {
  readonly id: number;
  /** The id in decimal. */
  readonly number: string;
  readonly title: string;
  /** The reference, or "Sacred Songs" when the record has none. */
  readonly category: string;
  /** Verse 1, then the chorus, then verses 2..n. */
  readonly lyrics: readonly string[];
  readonly verses: readonly (readonly string[])[];
  readonly chorus: readonly string[];
}
