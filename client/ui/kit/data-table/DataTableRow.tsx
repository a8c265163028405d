import { memo, type ReactNode } from 'react';
import { cx } from '../cx';
import { activationProps } from './activation';
import { defaultCell, type ColumnModel } from './columns';

interface DataTableRowProps<Row> {
  row: Row;
  rowId: string;
  /** Where the row stands among the shown rows. */
  position: number;
  /** The row's number for assistive technology when only some rows are drawn. */
  rowIndex: number | undefined;
  measure: ((element: Element | null) => void) | undefined;
  models: readonly ColumnModel<Row>[];
  selectable: boolean;
  selected: boolean;
  /** Just saved: briefly marked. */
  marked: boolean;
  onToggle: (rowId: string) => void;
  onActivate: ((row: Row) => void) | null;
}

function DataTableRowImpl<Row>({
  row,
  rowId,
  position,
  rowIndex,
  measure,
  models,
  selectable,
  selected,
  marked,
  onToggle,
  onActivate,
}: DataTableRowProps<Row>) {
  return (
    <tr
      ref={measure}
      data-index={position}
      aria-rowindex={rowIndex}
      className={cx(selected && 'is-selected', marked && 'is-marked', onActivate && 'is-clickable')}
      {...activationProps(onActivate, row)}
    >
      {selectable && (
        <td className="ui-table__select">
          <input
            type="checkbox"
            className="ui-checkbox"
            aria-label="Seleziona riga"
            checked={selected}
            onClick={(event) => {
              event.stopPropagation();
            }}
            onChange={() => {
              onToggle(rowId);
            }}
          />
        </td>
      )}
      {models.map(({ column, get }) => (
        <td
          key={column.id}
          className={cx(column.align && `is-${column.align}`, column.numeric && 'numeric')}
        >
          {column.cell ? column.cell(row) : get ? defaultCell(get(row)) : null}
        </td>
      ))}
    </tr>
  );
}

/** One body row; drawn again only when its record, columns or selection change. */
export const DataTableRow = memo(DataTableRowImpl) as <Row>(
  props: DataTableRowProps<Row>,
) => ReactNode;
