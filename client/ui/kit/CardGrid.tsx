import { useCallback, useRef, type ReactNode } from 'react';
import { useMinWidth } from '../theme/breakpoints';
import { cx } from './cx';
import { useMarkSaved, useWindowedList, WHOLE_LIST_LIMIT, type MarkedItem } from './windowed';

export type { MarkedItem };

export interface CardGridProps<Item> {
  items: readonly Item[];
  getKey: (item: Item) => string;
  /** Draws one card; pass a stable function and memoised cards, so a reload that brings the same records redraws nothing. */
  renderItem: (item: Item) => ReactNode;
  /** A record just created or edited: scrolled into view and marked once it is in the list. */
  marked?: MarkedItem | null;
  /** The expected height of a card before it is measured. */
  estimateCardHeight?: number;
  className?: string;
}

const GAP = 16;

/**
 * Cards in one column, two from 768 px and three from 1200 px of window width.
 * A long list draws only the rows of cards around what is visible; the scroll bar,
 * End and PageDown still cover the whole list.
 */
export function CardGrid<Item>({
  items,
  getKey,
  renderItem,
  marked = null,
  estimateCardHeight = 196,
  className,
}: CardGridProps<Item>) {
  const two = useMinWidth('md');
  const three = useMinWidth('xl');
  const columns = three ? 3 : two ? 2 : 1;
  const rowCount = Math.ceil(items.length / columns);
  const whole = items.length <= WHOLE_LIST_LIMIT;
  const rowKey = useCallback(
    (row: number) => {
      const first = items[row * columns];
      return first === undefined ? row : getKey(first);
    },
    [items, columns, getKey],
  );
  const windowed = useWindowedList({
    count: rowCount,
    estimateSize: estimateCardHeight,
    getItemKey: rowKey,
    gap: GAP,
    whole,
  });

  const markedIndex = marked ? items.findIndex((item) => getKey(item) === marked.key) : -1;
  const gridRef = useRef<HTMLDivElement | null>(null);
  const { scrollToIndex } = windowed;
  const markedKey = useMarkSaved(marked, markedIndex, (index) => {
    if (whole) {
      const key = getKey(items[index] as Item);
      const cell = gridRef.current?.querySelector(`[data-key="${CSS.escape(key)}"]`);
      // Engines without scrollIntoView (the unit tests' DOM) only mark.
      (cell as Partial<Element> | null)?.scrollIntoView?.({ block: 'nearest' });
    } else {
      scrollToIndex(Math.floor(index / columns));
    }
  });

  const { attachList } = windowed;
  const setGrid = useCallback(
    (element: HTMLDivElement | null) => {
      gridRef.current = element;
      attachList(element);
    },
    [attachList],
  );

  return (
    <div
      ref={setGrid}
      className={cx('ui-card-list', className)}
      style={whole ? undefined : { paddingTop: windowed.before, paddingBottom: windowed.after }}
    >
      {windowed.indexes.map((row) => (
        <div
          key={rowKey(row)}
          ref={windowed.measure}
          data-index={row}
          className="ui-card-list__row"
          style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
        >
          {items.slice(row * columns, row * columns + columns).map((item) => {
            const key = getKey(item);
            return (
              <div
                key={key}
                data-key={key}
                className={cx('ui-card-list__cell', key === markedKey && 'is-marked')}
              >
                {renderItem(item)}
              </div>
            );
          })}
        </div>
      ))}
    </div>
  );
}
