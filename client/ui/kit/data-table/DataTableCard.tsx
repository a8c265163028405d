import { memo, type ReactNode } from 'react';
import { cx } from '../cx';
import { activationProps } from './activation';
import { defaultCell, type ColumnModel } from './columns';

interface DataTableCardProps<Row> {
  row: Row;
  position: number;
  /** The number of shown cards when only some are drawn. */
  setSize: number | undefined;
  /** Just saved: briefly marked. */
  marked: boolean;
  measure: ((element: Element | null) => void) | undefined;
  models: readonly ColumnModel<Row>[];
  renderCard: ((row: Row) => ReactNode) | undefined;
  onActivate: ((row: Row) => void) | null;
}

function cellContent<Row>(model: ColumnModel<Row>, row: Row): ReactNode {
  if (model.column.cell) return model.column.cell(row);
  return model.get ? defaultCell(model.get(row)) : null;
}

/** Without a card renderer: the first column as the title, the others as label and value. */
function DefaultCard<Row>({ row, models }: { row: Row; models: readonly ColumnModel<Row>[] }) {
  const [first, ...rest] = models;
  return (
    <div className="ui-table-card__default">
      {first && <div className="ui-table-card__title">{cellContent(first, row)}</div>}
      {rest.map((model) => (
        <div key={model.column.id} className="ui-table-card__line">
          <span className="ui-table-card__label">{model.label}</span>
          <span className={cx(model.column.numeric && 'numeric')}>{cellContent(model, row)}</span>
        </div>
      ))}
    </div>
  );
}

function DataTableCardImpl<Row>({
  row,
  position,
  setSize,
  marked,
  measure,
  models,
  renderCard,
  onActivate,
}: DataTableCardProps<Row>) {
  return (
    <li
      ref={measure}
      data-index={position}
      aria-posinset={setSize === undefined ? undefined : position + 1}
      aria-setsize={setSize}
      className={cx('ui-table-card', marked && 'is-marked', onActivate && 'is-clickable')}
      {...activationProps(onActivate, row)}
    >
      {renderCard ? renderCard(row) : <DefaultCard row={row} models={models} />}
    </li>
  );
}

/** One row as a card of the narrow-window list. */
export const DataTableCard = memo(DataTableCardImpl) as <Row>(
  props: DataTableCardProps<Row>,
) => ReactNode;
