export interface ShippedProperty {
  name: string;
  /** null when the property holds, otherwise what differs. */
  check(records: unknown): string | null;
}
export const shippedProperties: readonly ShippedProperty[];
export const emptyReferenceIds: readonly number[];
export const noChorusIds: readonly number[];
export function shippedPropertyFailures(records: unknown): string[];
