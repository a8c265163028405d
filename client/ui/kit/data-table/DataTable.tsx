import { ChevronDown, ChevronUp, ChevronsUpDown, Search, X } from 'lucide-react';
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { useMinWidth } from '../../theme/breakpoints';
import { cx } from '../cx';
import { EmptyState } from '../EmptyState';
import { useMarkSaved, useWindowedList, WHOLE_LIST_LIMIT, type MarkedItem } from '../windowed';
import { ColumnMenu } from './ColumnMenu';
import { columnModels, searchTextLookup, sortValueLookup, type ColumnModel } from './columns';
import { DataTableCard } from './DataTableCard';
import { DataTableRow } from './DataTableRow';
import { nextSorting, sortedOrder } from './sorting';
import type { DataTableColumn, SortKey } from './types';

export interface DataTableProps<Row> {
  rows: readonly Row[];
  /** Pass a stable (memoised) list: a new list draws every row again. */
  columns: readonly DataTableColumn<Row>[];
  getRowId: (row: Row, index: number) => string;
  /** Draws a row as a card on narrow windows. */
  renderMobileCard?: (row: Row) => ReactNode;
  searchPlaceholder?: string;
  /** Extra toolbar content, after the search box. */
  toolbar?: ReactNode;
  /** Shown in the selection bar; a function receives the selected records. */
  bulkActions?: ReactNode | ((selected: Row[]) => ReactNode);
  onRowClick?: (row: Row) => void;
  emptyTitle?: string;
  emptyDescription?: string;
  enableSelection?: boolean;
  onSelectionChange?: (selected: Row[]) => void;
  showSearch?: boolean;
  /** The number of records in all, when the rows are only part of them. */
  totalCount?: number;
  /** Accessible name of the table. */
  label?: string;
  /** A record just created or edited (its row id): scrolled into view and marked once it is shown. */
  marked?: MarkedItem | null;
  className?: string;
}

/** A body row (48 px and its divider) and a card of the narrow list, before they are measured. */
const ROW_HEIGHT = 49;
const CARD_HEIGHT = 96;

const FOOTER_TEXT =
  'record · clicca sulle intestazioni per ordinare · usa "Colonne" per configurare la vista';

function SortMark({ direction, position }: { direction: 'asc' | 'desc' | null; position: number }) {
  if (direction === null)
    return <ChevronsUpDown size={14} className="ui-sort-mark is-idle" aria-hidden="true" />;
  const Icon = direction === 'asc' ? ChevronUp : ChevronDown;
  return (
    <span className="ui-sort-mark" aria-hidden="true">
      <Icon size={14} />
      {position > 0 && <span className="ui-sort-mark__index">{position + 1}</span>}
    </span>
  );
}

function HeaderCheckbox({
  checked,
  indeterminate,
  disabled,
  onChange,
}: {
  checked: boolean;
  indeterminate: boolean;
  disabled: boolean;
  onChange: () => void;
}) {
  const ref = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (ref.current) ref.current.indeterminate = indeterminate;
  }, [indeterminate]);
  return (
    <input
      ref={ref}
      type="checkbox"
      className="ui-checkbox"
      aria-label="Seleziona tutte le righe"
      checked={checked}
      disabled={disabled}
      onChange={onChange}
    />
  );
}

/** Keeps the table's full height where rows are not drawn. */
function SpacerRow({ columns, height }: { columns: number; height: number }) {
  return (
    <tr aria-hidden="true" className="ui-table__spacer">
      <td colSpan={columns} style={{ height }} />
    </tr>
  );
}

/**
 * A list of records with search, sorting by one or more columns, a choice of
 * columns, row selection with a bulk bar, and a card list on narrow windows.
 */
export function DataTable<Row>({
  rows,
  columns,
  getRowId,
  renderMobileCard,
  searchPlaceholder = 'Cerca…',
  toolbar,
  bulkActions,
  onRowClick,
  emptyTitle = 'Nessun risultato',
  emptyDescription = 'Prova a modificare la ricerca o i filtri.',
  enableSelection = true,
  onSelectionChange,
  showSearch = true,
  totalCount,
  label,
  marked = null,
  className,
}: DataTableProps<Row>) {
  const wide = useMinWidth('md');
  const [search, setSearch] = useState('');
  const [sorting, setSorting] = useState<SortKey[]>([]);
  const [hidden, setHidden] = useState<ReadonlySet<string>>(() => new Set());
  const [selected, setSelected] = useState<ReadonlySet<string>>(() => new Set());
  const searchRef = useRef<HTMLInputElement>(null);

  const models = useMemo(() => columnModels(columns), [columns]);
  const visibleModels = useMemo(
    () => models.filter((model) => !hidden.has(model.column.id)),
    [models, hidden],
  );
  const ids = useMemo(() => rows.map((row, index) => getRowId(row, index)), [rows, getRowId]);
  const searchTextsOf = useMemo(() => searchTextLookup(rows, models), [rows, models]);

  const sortValueCache = useMemo(() => sortValueLookup(rows, models), [rows, models]);
  const order = useMemo(
    () => sortedOrder(rows.length, sorting, sortValueCache),
    [rows.length, sorting, sortValueCache],
  );

  const needle = search.trim().toLowerCase();
  const shown = useMemo(() => {
    if (needle === '') return order;
    const texts = searchTextsOf();
    return order.filter((index) => texts[index]?.includes(needle));
  }, [order, searchTextsOf, needle]);

  // Long results are drawn only around what is visible; the table keeps its full height.
  const whole = shown.length <= WHOLE_LIST_LIMIT;
  const rowKey = useCallback(
    (position: number) => ids[shown[position] ?? -1] ?? position,
    [ids, shown],
  );
  const { attachList, indexes, before, after, measure, scrollToIndex } = useWindowedList({
    count: shown.length,
    estimateSize: wide ? ROW_HEIGHT : CARD_HEIGHT,
    getItemKey: rowKey,
    whole,
  });

  const frameRef = useRef<HTMLDivElement>(null);
  const markedPosition = marked ? shown.findIndex((index) => ids[index] === marked.key) : -1;
  const markedId = useMarkSaved(marked, markedPosition, (position) => {
    if (!whole) {
      scrollToIndex(position);
      return;
    }
    const element = frameRef.current?.querySelector(`[data-index="${String(position)}"]`);
    // Engines without scrollIntoView (the unit tests' DOM) only mark.
    (element as Partial<Element> | null | undefined)?.scrollIntoView?.({ block: 'nearest' });
  });

  const selectedRows = useMemo(
    () => (selected.size === 0 ? [] : rows.filter((_, index) => selected.has(ids[index] ?? ''))),
    [rows, ids, selected],
  );

  // Handlers read the latest state through refs so that rows keep stable callbacks.
  const latest = useRef({ rows, ids, selected, onSelectionChange, onRowClick });
  useLayoutEffect(() => {
    latest.current = { rows, ids, selected, onSelectionChange, onRowClick };
  });
  const changeSelection = useCallback((next: ReadonlySet<string>) => {
    setSelected(next);
    const current = latest.current;
    current.onSelectionChange?.(
      current.rows.filter((_, index) => next.has(current.ids[index] ?? '')),
    );
  }, []);

  const toggleRow = useCallback(
    (rowId: string) => {
      const next = new Set(latest.current.selected);
      if (!next.delete(rowId)) next.add(rowId);
      changeSelection(next);
    },
    [changeSelection],
  );

  const shownSelected = useMemo(
    () =>
      selected.size === 0 ? 0 : shown.filter((index) => selected.has(ids[index] ?? '')).length,
    [shown, ids, selected],
  );
  const allShownSelected = shown.length > 0 && shownSelected === shown.length;
  const toggleAllShown = () => {
    const next = new Set(selected);
    for (const index of shown) {
      const id = ids[index] ?? '';
      if (allShownSelected) next.delete(id);
      else next.add(id);
    }
    changeSelection(next);
  };

  const activate = useCallback((row: Row) => {
    latest.current.onRowClick?.(row);
  }, []);
  const onActivate = onRowClick ? activate : null;

  const toggleColumn = useCallback((id: string) => {
    setHidden((previous) => {
      const next = new Set(previous);
      if (!next.delete(id)) next.add(id);
      return next;
    });
  }, []);

  const sortBy = (model: ColumnModel<Row>, addKey: boolean) => {
    const first = rows[0];
    const firstDesc = !(first !== undefined && typeof model.get?.(first) === 'string');
    setSorting((current) => nextSorting(current, model.column.id, firstDesc, addKey));
  };

  const selectable = enableSelection;
  const columnCount = visibleModels.length + (selectable ? 1 : 0);
  const bulk = typeof bulkActions === 'function' ? bulkActions(selectedRows) : bulkActions;
  const empty = (
    <EmptyState title={emptyTitle} description={emptyDescription} className="ui-table__empty" />
  );

  return (
    <div className={cx('ui-table', className)}>
      <div className="ui-table__toolbar">
        {showSearch && (
          <div className="ui-table__search">
            <Search size={16} className="ui-table__search-icon" aria-hidden="true" />
            <input
              ref={searchRef}
              type="search"
              className="ui-input ui-table__search-input"
              placeholder={searchPlaceholder}
              aria-label={searchPlaceholder}
              value={search}
              onChange={(event) => {
                setSearch(event.target.value);
              }}
            />
            {search !== '' && (
              <button
                type="button"
                className="ui-table__search-clear"
                aria-label="Cancella ricerca"
                title="Cancella ricerca"
                onClick={() => {
                  setSearch('');
                  searchRef.current?.focus();
                }}
              >
                <X size={14} aria-hidden="true" />
              </button>
            )}
          </div>
        )}
        {toolbar}
        <div className="ui-table__toolbar-end">
          <ColumnMenu models={models} hidden={hidden} onToggle={toggleColumn} />
        </div>
      </div>

      {selectable && selectedRows.length > 0 && (
        <div className="ui-table__bulk" role="region" aria-label="Selezione">
          <span className="ui-table__bulk-count">{selectedRows.length} selezionati</span>
          {bulk && <div className="ui-table__bulk-actions">{bulk}</div>}
          <button
            type="button"
            className="ui-link-button"
            onClick={() => {
              changeSelection(new Set());
            }}
          >
            Annulla selezione
          </button>
        </div>
      )}

      <div className="ui-table__frame" ref={frameRef}>
        {wide ? (
          <div className="ui-table__scroll" data-scroll-x>
            <table
              className="ui-table__table"
              aria-label={label}
              aria-rowcount={whole ? undefined : shown.length + 1}
            >
              <thead>
                <tr>
                  {selectable && (
                    <th className="ui-table__select" scope="col">
                      <HeaderCheckbox
                        checked={allShownSelected}
                        indeterminate={shownSelected > 0 && !allShownSelected}
                        disabled={shown.length === 0}
                        onChange={toggleAllShown}
                      />
                    </th>
                  )}
                  {visibleModels.map((model) => {
                    const { column } = model;
                    const position = sorting.findIndex((key) => key.id === column.id);
                    const key = sorting[position];
                    const direction = key ? (key.desc ? 'desc' : 'asc') : null;
                    return (
                      <th
                        key={column.id}
                        scope="col"
                        style={
                          column.width === undefined
                            ? undefined
                            : { width: column.width, minWidth: column.width }
                        }
                        className={cx(column.align && `is-${column.align}`)}
                        aria-sort={
                          model.sortable
                            ? direction === 'asc'
                              ? 'ascending'
                              : direction === 'desc'
                                ? 'descending'
                                : 'none'
                            : undefined
                        }
                      >
                        {model.sortable ? (
                          <button
                            type="button"
                            className="ui-table__sort"
                            onClick={(event) => {
                              sortBy(model, event.shiftKey);
                            }}
                          >
                            <span>{column.header}</span>
                            <SortMark
                              direction={direction}
                              position={sorting.length > 1 ? position : 0}
                            />
                          </button>
                        ) : (
                          column.header
                        )}
                      </th>
                    );
                  })}
                </tr>
              </thead>
              <tbody ref={attachList}>
                {shown.length === 0 ? (
                  <tr className="ui-table__empty-row">
                    <td colSpan={columnCount}>{empty}</td>
                  </tr>
                ) : (
                  <>
                    {before > 0 && <SpacerRow columns={columnCount} height={before} />}
                    {indexes.map((position) => {
                      const index = shown[position] ?? 0;
                      const id = ids[index] ?? String(index);
                      return (
                        <DataTableRow
                          key={id}
                          row={rows[index] as Row}
                          rowId={id}
                          position={position}
                          rowIndex={whole ? undefined : position + 2}
                          measure={measure}
                          models={visibleModels}
                          selectable={selectable}
                          selected={selected.has(id)}
                          marked={id === markedId}
                          onToggle={toggleRow}
                          onActivate={onActivate}
                        />
                      );
                    })}
                    {after > 0 && <SpacerRow columns={columnCount} height={after} />}
                  </>
                )}
              </tbody>
            </table>
          </div>
        ) : shown.length === 0 ? (
          empty
        ) : (
          <ul
            ref={attachList}
            className="ui-table__cards"
            aria-label={label}
            style={whole ? undefined : { paddingTop: before, paddingBottom: after }}
          >
            {indexes.map((position) => {
              const index = shown[position] ?? 0;
              return (
                <DataTableCard
                  key={ids[index] ?? index}
                  row={rows[index] as Row}
                  position={position}
                  setSize={whole ? undefined : shown.length}
                  marked={(ids[index] ?? '') === markedId}
                  measure={measure}
                  models={visibleModels}
                  renderCard={renderMobileCard}
                  onActivate={onActivate}
                />
              );
            })}
          </ul>
        )}
      </div>

      <p className="ui-table__footer">
        <span className="numeric">{totalCount ?? shown.length}</span> {FOOTER_TEXT}
      </p>
    </div>
  );
}
