import { useState } from 'react';

/** Equality of values read from JSON: same primitives, same arrays and plain objects. */
export function sameData(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a)) {
    return Array.isArray(b) && a.length === b.length && a.every((item, i) => sameData(item, b[i]));
  }
  if (Array.isArray(b)) return false;
  const aKeys = Object.keys(a);
  const bRecord = b as Record<string, unknown>;
  const aRecord = a as Record<string, unknown>;
  return (
    aKeys.length === Object.keys(b).length &&
    aKeys.every((key) => Object.hasOwn(b, key) && sameData(aRecord[key], bRecord[key]))
  );
}

/**
 * The new list with every record that did not change replaced by the previous
 * object, so memoised rows and cards of unchanged records are not drawn again. When
 * nothing changed at all, the previous list itself.
 */
export function keepUnchanged<T>(
  previous: readonly T[],
  next: readonly T[],
  getKey: (record: T) => string,
): readonly T[] {
  if (previous.length === 0) return next;
  const byKey = new Map(previous.map((record) => [getKey(record), record]));
  let all = previous.length === next.length;
  const kept = next.map((record, index) => {
    const old = byKey.get(getKey(record));
    if (old !== undefined && sameData(old, record)) {
      if (previous[index] !== old) all = false;
      return old;
    }
    all = false;
    return record;
  });
  return all ? previous : kept;
}

/** A list of records that keeps the objects of unchanged records from one reload to the next. */
export function useStableRecords<T>(records: readonly T[], getKey: (record: T) => string) {
  const [state, setState] = useState({ source: records, kept: records });
  if (state.source === records) return state.kept;
  const kept = keepUnchanged(state.kept, records, getKey);
  setState({ source: records, kept });
  return kept;
}
