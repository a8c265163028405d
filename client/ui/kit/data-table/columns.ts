import type { ReactNode } from 'react';
import { formatDate } from '../../../core/format';
import { sortValue, type SortValue } from './sorting';
import type { DataTableColumn } from './types';

export interface ColumnModel<Row> {
  column: DataTableColumn<Row>;
  /** Reads the column's value; null for display-only columns. */
  get: ((row: Row) => unknown) | null;
  sortable: boolean;
  hideable: boolean;
  /** The header as text, for the "Colonne" menu. */
  label: string;
}

export function columnModels<Row>(columns: readonly DataTableColumn<Row>[]): ColumnModel<Row>[] {
  return columns.map((column) => {
    const { accessor } = column;
    const get =
      accessor === undefined
        ? null
        : typeof accessor === 'function'
          ? accessor
          : (row: Row) => row[accessor];
    return {
      column,
      get,
      sortable: get !== null && column.enableSorting !== false,
      hideable: column.enableHiding !== false,
      label: typeof column.header === 'string' ? column.header : column.id,
    };
  });
}

/** A value shown as is: text and numbers, calendar dates in Italian form. */
export function defaultCell(value: unknown): ReactNode {
  if (typeof value === 'string' || typeof value === 'number') return value;
  if (value instanceof Date) return formatDate(value);
  return null;
}

/**
 * The lower-cased text each row is searched in: the values of the searchable columns
 * (those whose value in the first row is text or a number), kept apart by a separator
 * nobody types so a match never spans two cells.
 */
export function searchTexts<Row>(
  rows: readonly Row[],
  models: readonly ColumnModel<Row>[],
): string[] {
  const first = rows[0];
  if (first === undefined) return [];
  const getters = models.flatMap(({ get }) => {
    if (!get) return [];
    const sample = get(first);
    return typeof sample === 'string' || typeof sample === 'number' ? [get] : [];
  });
  return rows.map((row) =>
    getters
      .map((get) => {
        const value = get(row);
        return typeof value === 'string' || typeof value === 'number' ? String(value) : '';
      })
      .join('\u0000')
      .toLowerCase(),
  );
}

/**
 * The search texts of the rows, worked out on the first search and kept for as long as
 * the rows and columns stay the same (a list that is never searched never reads them).
 */
export function searchTextLookup<Row>(
  rows: readonly Row[],
  models: readonly ColumnModel<Row>[],
): () => readonly string[] {
  let texts: string[] | null = null;
  return () => (texts ??= searchTexts(rows, models));
}

/**
 * The sort values of a column by id, worked out on first use and kept for as long
 * as the rows and columns stay the same.
 */
export function sortValueLookup<Row>(
  rows: readonly Row[],
  models: readonly ColumnModel<Row>[],
): (id: string) => readonly (SortValue | null)[] {
  const cache = new Map<string, (SortValue | null)[]>();
  return (id) => {
    let values = cache.get(id);
    if (!values) {
      const get = models.find((model) => model.column.id === id)?.get;
      values = get ? rows.map((row) => sortValue(get(row))) : [];
      cache.set(id, values);
    }
    return values;
  };
}
