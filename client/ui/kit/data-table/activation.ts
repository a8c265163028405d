import type { KeyboardEvent } from 'react';

/**
 * Makes a row or card act on a click, or on Enter or Space while it has focus
 * (not while a control inside it has).
 */
export function activationProps<Row>(onActivate: ((row: Row) => void) | null, row: Row) {
  if (!onActivate) return {};
  return {
    tabIndex: 0,
    onClick: () => {
      onActivate(row);
    },
    onKeyDown: (event: KeyboardEvent<HTMLElement>) => {
      if (event.target !== event.currentTarget) return;
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      onActivate(row);
    },
  };
}
