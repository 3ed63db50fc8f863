import type { LucideIcon } from 'lucide-react';
import type { Section } from '../state/types';
import { Clock3, Heart, Library } from './icons';

export interface SectionRow {
  id: Exclude<Section, 'settings'>;
  label: string;
  icon: LucideIcon;
}

/** The hymn sections the navigation sidebar lists, in order; settings has its own button. */
export const sections: readonly SectionRow[] = [
  { id: 'library', label: 'Hinos', icon: Library },
  { id: 'favorites', label: 'Favoritos', icon: Heart },
  { id: 'history', label: 'Histórico', icon: Clock3 },
];
