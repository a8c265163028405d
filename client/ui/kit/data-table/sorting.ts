import type { SortKey } from './types';

/** A value reduced to what sorting compares: a type rank, then a number or a text. */
export interface SortValue {
  rank: number;
  key: number | string;
}

const DIGITS = /\d+/g;
const MARKS = /[\u0300-\u036f]/g;

/**
 * The comparable form of a text: lower case, accents set aside, and every run of
 * digits written as its length and then its digits, so "Sede 2" comes before
 * "Sede 10" and "007" equals "7".
 */
export function naturalKey(text: string): string {
  return text
    .toLowerCase()
    .normalize('NFD')
    .replace(MARKS, '')
    .replace(DIGITS, (run) => {
      const digits = run.replace(/^0+(?=\d)/, '');
      return `\u0001${String.fromCharCode(0x20 + digits.length)}${digits}`;
    });
}

/** Null for an empty value (sorted last); numbers, dates, booleans, then texts. */
export function sortValue(value: unknown): SortValue | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value === 'number') return Number.isNaN(value) ? null : { rank: 0, key: value };
  if (value instanceof Date) {
    const time = value.getTime();
    return Number.isNaN(time) ? null : { rank: 1, key: time };
  }
  if (typeof value === 'boolean') return { rank: 2, key: Number(value) };
  if (typeof value === 'string') return { rank: 3, key: naturalKey(value) };
  if (typeof value === 'bigint') return { rank: 0, key: Number(value) };
  return { rank: 4, key: 0 };
}

function compareSortValues(a: SortValue, b: SortValue): number {
  if (a.rank !== b.rank) return a.rank - b.rank;
  return a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
}

/**
 * Orders two values of a column: text ignoring case with runs of digits compared as
 * numbers, dates by time, other values directly.
 */
export function compareValues(a: unknown, b: unknown): number {
  const left = sortValue(a);
  const right = sortValue(b);
  if (!left || !right) return left ? -1 : right ? 1 : 0;
  return compareSortValues(left, right);
}

/**
 * The row order for the sort keys, as indices into the rows. Empty values go last in
 * either direction; rows that compare equal keep their order in the data.
 */
export function sortedOrder(
  count: number,
  keys: readonly SortKey[],
  sortValuesFor: (id: string) => readonly (SortValue | null)[],
): number[] {
  const order = Array.from({ length: count }, (_, index) => index);
  if (keys.length === 0) return order;
  const columns = keys.map((key) => ({ values: sortValuesFor(key.id), sign: key.desc ? -1 : 1 }));
  order.sort((left, right) => {
    for (const { values, sign } of columns) {
      const a = values[left] ?? null;
      const b = values[right] ?? null;
      if (!a || !b) {
        if (a === b) continue;
        return a ? -1 : 1;
      }
      const result = compareSortValues(a, b);
      if (result !== 0) return sign * result;
    }
    return left - right;
  });
  return order;
}

/**
 * The sort keys after a click on a column header. A click cycles the column through
 * its first direction, the reverse, and no sort, and makes it the only key; with
 * Shift it adds the column as a further key (or cycles it in place).
 */
export function nextSorting(
  current: readonly SortKey[],
  id: string,
  firstDesc: boolean,
  addKey: boolean,
): SortKey[] {
  const existing = current.find((key) => key.id === id);
  let next: SortKey | null;
  if (!existing) next = { id, desc: firstDesc };
  else if (existing.desc === firstDesc) next = { id, desc: !firstDesc };
  else next = null;

  if (!addKey) return next ? [next] : [];
  if (!existing) return next ? [...current, next] : [...current];
  return next
    ? current.map((key) => (key.id === id ? next : key))
    : current.filter((key) => key.id !== id);
}
