import type { HymnRecord } from '../../frontend/data/types';
export function generateCatalogue(seed?: number): HymnRecord[];
