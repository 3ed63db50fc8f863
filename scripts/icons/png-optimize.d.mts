import type { FilterChooser } from './png-codec.mjs';

export interface OptimizedPng {
  png: Buffer;
  storedSize: number;
  filters: string;
  strategy: 'default' | 'filtered';
  clearedPixels: number;
  candidates: { filters: string; strategy: 'default' | 'filtered'; size: number; storedSize: number }[];
}
export function storedSize(bytes: Uint8Array): number;
export function clearTransparentColour(rgba: Uint8Array): number;
export const FILTER_CHOOSERS: Readonly<Record<string, FilterChooser>>;
export function optimizePng(png: Buffer, options?: { by?: 'stored' | 'file'; choosers?: readonly string[] }): OptimizedPng;
