import type { ReactNode } from 'react';

export interface DataTableColumn<Row> {
  /** Unique within the table. */
  id: string;
  header: ReactNode;
  /** The column's value, for search, sorting and the default cell: a field name or a function. */
  accessor?: (keyof Row & string) | ((row: Row) => unknown);
  /** Draws the cell; by default the value as text. */
  cell?: (row: Row) => ReactNode;
  /** Fixed width; without it the column is sized automatically. */
  width?: number | string;
  /** Sorting is on for columns with a value unless this is false. */
  enableSorting?: boolean;
  /** The column can be hidden from the "Colonne" menu unless this is false. */
  enableHiding?: boolean;
  align?: 'start' | 'center' | 'end';
  /** Tabular figures for amounts, counts and times. */
  numeric?: boolean;
}

export interface SortKey {
  id: string;
  desc: boolean;
}
