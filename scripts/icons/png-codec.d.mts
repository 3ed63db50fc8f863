export interface PngChunk {
  type: string;
  data: Buffer;
}
export interface DecodedPng {
  width: number;
  height: number;
  rgba: Buffer;
  chunks: PngChunk[];
}
export type FilterChooser = (y: number, candidates: Buffer[], previousRows: Buffer[]) => number;
export const PNG_SIGNATURE: Buffer;
export const FILTERS: readonly ['none', 'sub', 'up', 'average', 'paeth'];
export function readChunks(png: Buffer): PngChunk[];
export function writeChunks(chunks: readonly PngChunk[]): Buffer;
export function filterRow(filter: number, row: Uint8Array, above: Uint8Array | null): Buffer;
export function decodePng(png: Buffer): DecodedPng;
export function filterImage(rgba: Uint8Array, width: number, height: number, chooseFilter: FilterChooser): Buffer;
export function rgbaHeader(width: number, height: number): PngChunk;
export function encodeFiltered(
  width: number,
  height: number,
  filtered: Buffer,
  zlibOptions: import('node:zlib').ZlibOptions,
  extraChunks?: readonly PngChunk[],
): Buffer;
