export { DataTable, type DataTableProps } from './DataTable';
export type { DataTableColumn, SortKey } from './types';
export { compareValues, nextSorting, sortedOrder } from './sorting';
