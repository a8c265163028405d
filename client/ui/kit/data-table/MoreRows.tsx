import { useRef } from 'react';
import { useStepLimit, useWhenNear } from '../stepwise';

/** Rows drawn at first, and added each time the end of the list comes near. */
export const ROWS_PER_STEP = 50;

/** How many of the matching rows to draw; see useStepLimit. */
export function useRowLimit() {
  return useStepLimit(ROWS_PER_STEP);
}

/** An invisible marker after the last drawn row that asks for more rows when it comes near. */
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
  useWhenNear(ref, drawn, onReached, '600px 0px');

  return Tag === 'tr' ? (
    <tr ref={ref} aria-hidden="true" className="ui-table__more">
      <td colSpan={columns} />
    </tr>
  ) : (
    <li ref={ref} aria-hidden="true" className="ui-table__more" />
  );
}
