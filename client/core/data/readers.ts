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

/**
 * A record mapping for records that carry an id: `build` gets the record and its id;
 * a record without an id is not accepted (the mapping gives null).
 */
export function recordWithId<T>(
  build: (raw: RawRecord, id: string) => T,
): (raw: RawRecord) => T | null {
  return (raw) => {
    const id = readId(raw.id);
    return id === '' ? null : build(raw, id);
  };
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
  // One pass without an array per element: answers may hold tens of thousands of records.
  const list: T[] = [];
  for (const raw of body as unknown[]) {
    if (!isRecord(raw)) continue;
    const mapped = map(raw);
    if (mapped !== null) list.push(mapped);
  }
  return list;
}

export const MALFORMED_ANSWER_MESSAGE = 'Risposta del server non valida.';

/** An answer of the wrong shape: the screen shows its error state, never the last-resort screen. */
export class MalformedAnswerError extends Error {
  override readonly name = 'MalformedAnswerError';
  constructor() {
    super(MALFORMED_ANSWER_MESSAGE);
  }
}

/** Turns a whole answer into a screen's typed value, or throws `MalformedAnswerError`. */
export type AnswerReader<T> = (body: unknown) => T;

/** A list answer: anything but an array is refused; elements the mapping rejects are left out. */
export function listAnswer<T>(map: (raw: RawRecord) => T | null): AnswerReader<T[]> {
  return (body) => {
    if (!Array.isArray(body)) throw new MalformedAnswerError();
    return readList(body, map);
  };
}

/** A single record: anything the mapping rejects is refused. */
export function recordAnswer<T>(map: (raw: RawRecord) => T | null): AnswerReader<T> {
  return (body) => {
    const mapped = isRecord(body) ? map(body) : null;
    if (mapped === null) throw new MalformedAnswerError();
    return mapped;
  };
}
