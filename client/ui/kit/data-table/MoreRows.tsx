import { useCallback, useEffect, useRef, useState } from 'react';

/** Rows drawn at first, and added each time the end of the list comes near. */
export const ROWS_PER_STEP = 50;

const canObserve = () => typeof IntersectionObserver === 'function';

/**
 * How many of the matching rows to draw. Long lists are drawn a step at a time as
 * the user scrolls, so a keystroke or a sort redraws a screenful instead of
 * thousands of rows. Without IntersectionObserver everything is drawn.
 */
export function useRowLimit() {
  const [limit, setLimit] = useState(() => (canObserve() ? ROWS_PER_STEP : Infinity));
  const showMore = useCallback(() => {
    setLimit((current) => current + ROWS_PER_STEP);
  }, []);
  const reset = useCallback(() => {
    setLimit(canObserve() ? ROWS_PER_STEP : Infinity);
  }, []);
  return { limit, showMore, reset };
}

/**
 * An invisible marker after the last drawn row that asks for more rows when it
 * comes within reach of the viewport (observed again after each step, so a tall
 * window keeps filling up). `onReached` must be stable.
 */
export function MoreRows({
  as: Tag,
  columns,
  drawn,
  onReached,
}: {
  as: 'tr' | 'li';
  columns: number;
  drawn: number;
  onReached: () => void;
}) {
  const ref = useRef<HTMLTableRowElement & HTMLLIElement>(null);

  useEffect(() => {
    const marker = ref.current;
    if (!marker || !canObserve()) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) onReached();
      },
      { rootMargin: '600px 0px' },
    );
    observer.observe(marker);
    return () => {
      observer.disconnect();
    };
  }, [drawn, onReached]);

  return Tag === 'tr' ? (
    <tr ref={ref} aria-hidden="true" className="ui-table__more">
      <td colSpan={columns} />
    </tr>
  ) : (
    <li ref={ref} aria-hidden="true" className="ui-table__more" />
  );
}
