/**
 * Readers for server answers. Records come from the network as unknown values; these
 * helpers turn each field into the type the screens expect, with a fallback for a
 * missing or mistyped field, so a partial answer still renders.
 */

export type RawRecord = Record<string, unknown>;

export function isRecord(value: unknown): value is RawRecord {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** An id as text: numbers are accepted, anything else gives empty text. */
export function readId(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

export function readText(value: unknown, fallback = ''): string {
  return typeof value === 'string' ? value : fallback;
}

/** A text that may be absent: anything but a string is null. */
export function readOptionalText(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

export function readInteger(value: unknown, fallback = 0): number {
  return typeof value === 'number' && Number.isFinite(value) ? Math.trunc(value) : fallback;
}

export function readFlag(value: unknown): boolean {
  return value === true;
}

/** The strings of an array (ids given as numbers included); anything else is left out. */
export function readTextList(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((item) => {
    const text = readId(item);
    return text === '' ? [] : [text];
  });
}

/** The records of an array answer, each mapped and kept when the mapping accepts it. */
export function readList<T>(body: unknown, map: (raw: RawRecord) => T | null): T[] {
  if (!Array.isArray(body)) return [];
  return body.flatMap((raw) => {
    if (!isRecord(raw)) return [];
    const mapped = map(raw);
    return mapped === null ? [] : [mapped];
  });
}
