import type { SortKey } from './types';

const collator = new Intl.Collator('it-IT', { numeric: true, sensitivity: 'accent' });

function isEmpty(value: unknown): boolean {
  return value === null || value === undefined || value === '';
}

function rank(value: unknown): number {
  if (typeof value === 'number' || typeof value === 'bigint') return 0;
  if (value instanceof Date) return 1;
  if (typeof value === 'boolean') return 2;
  if (typeof value === 'string') return 3;
  return 4;
}

/**
 * Orders two values of a column: text ignoring case with runs of digits compared as
 * numbers ("Sede 2" before "Sede 10"), dates by time, other values directly.
 */
export function compareValues(a: unknown, b: unknown): number {
  if (typeof a === 'string' && typeof b === 'string') return collator.compare(a, b);
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  if (a instanceof Date && b instanceof Date) return a.getTime() - b.getTime();
  const byType = rank(a) - rank(b);
  if (byType !== 0) return byType;
  if (typeof a === 'boolean' && typeof b === 'boolean') return Number(a) - Number(b);
  if (typeof a === 'bigint' && typeof b === 'bigint') return a < b ? -1 : a > b ? 1 : 0;
  return 0;
}

/**
 * The row order for the sort keys, as indices into the rows. Empty values go last in
 * either direction; rows that compare equal keep their order in the data.
 */
export function sortedOrder(
  count: number,
  keys: readonly SortKey[],
  valuesFor: (id: string) => readonly unknown[],
): number[] {
  const order = Array.from({ length: count }, (_, index) => index);
  if (keys.length === 0) return order;
  const columns = keys.map((key) => ({ values: valuesFor(key.id), sign: key.desc ? -1 : 1 }));
  order.sort((left, right) => {
    for (const { values, sign } of columns) {
      const a = values[left];
      const b = values[right];
      const emptyA = isEmpty(a);
      const emptyB = isEmpty(b);
      if (emptyA || emptyB) {
        if (emptyA && emptyB) continue;
        return emptyA ? 1 : -1;
      }
      const result = compareValues(a, b);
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
