import {
  observeElementOffset,
  observeElementRect,
  observeWindowOffset,
  observeWindowRect,
  useVirtualizer,
  windowScroll,
  elementScroll,
} from '@tanstack/react-virtual';
import { useCallback, useEffect, useRef, useState } from 'react';

/** Lists up to this many items are drawn whole; longer ones only around what is visible. */
export const WHOLE_LIST_LIMIT = 200;

/** How long a record just saved stays marked. */
export const MARK_MS = 2400;

type Scroller = Element | Window;

/**
 * The nearest ancestor that scrolls vertically, else the window. A box marked
 * `data-scroll-x` only scrolls sideways (its overflow-y computes to auto all the same).
 */
function scrollerOf(element: Element): Scroller {
  for (let node = element.parentElement; node; node = node.parentElement) {
    if (node.hasAttribute('data-scroll-x')) continue;
    const overflow = getComputedStyle(node).overflowY;
    if (overflow === 'auto' || overflow === 'scroll') return node;
  }
  return window;
}

/** Where the list starts within its scroller's content. */
function offsetWithin(list: Element, scroller: Scroller): number {
  const top = list.getBoundingClientRect().top;
  if (scroller instanceof Element) {
    return top - scroller.getBoundingClientRect().top + scroller.scrollTop;
  }
  return top + window.scrollY;
}

export interface WindowedListOptions {
  count: number;
  /** The expected height of one item (a row of cards in a grid) before it is measured. */
  estimateSize: number;
  getItemKey: (index: number) => string | number;
  /** Space between items, in pixels. */
  gap?: number;
  /** Draw every item (short lists, or a screen that needs them all). */
  whole: boolean;
}

export interface WindowedList {
  /** To put on the element that holds the items. */
  attachList: (element: HTMLElement | null) => void;
  /** The first and last index drawn, inclusive; every index when the list is whole. */
  indexes: readonly number[];
  /** Pixels left empty before the first and after the last drawn item. */
  before: number;
  after: number;
  /** To put on each drawn item's element (with `data-index`), so its real height counts. */
  measure: ((element: Element | null) => void) | undefined;
  /** Brings an item of a windowed list into view, by the shortest move (a whole list has its elements: use them). */
  scrollToIndex: (index: number) => void;
}

/**
 * A long list drawn only around what is visible in the scrolling area that holds it
 * (the frame's main area, or the window), with the full height kept so the scroll
 * bar, End and PageDown cover the whole list. Short lists are drawn whole.
 */
export function useWindowedList({
  count,
  estimateSize,
  getItemKey,
  gap = 0,
  whole,
}: WindowedListOptions): WindowedList {
  const [list, setList] = useState<HTMLElement | null>(null);
  const [scroller, setScroller] = useState<Scroller | null>(null);
  const [margin, setMargin] = useState(0);
  const measured = useRef({ count: 0, mean: estimateSize });

  const attachList = useCallback((element: HTMLElement | null) => {
    setList(element);
    setScroller(element ? scrollerOf(element) : null);
  }, []);

  // Content above the list may change height (a selection bar, a wrapped header):
  // its position is read again whenever the list or the scrolling content resizes.
  useEffect(() => {
    if (!list || !scroller || whole || typeof ResizeObserver !== 'function') return;
    const observer = new ResizeObserver(() => {
      setMargin(Math.round(offsetWithin(list, scroller)));
    });
    observer.observe(list);
    const content = scroller instanceof Element ? scroller.firstElementChild : document.body;
    if (content) observer.observe(content);
    return () => {
      observer.disconnect();
    };
  }, [list, scroller, whole]);

  const onWindow = scroller !== null && !(scroller instanceof Element);
  // The virtualizer's answers change with scrolling: this hook is not memoised by the compiler.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer<Element, Element>({
    count,
    enabled: !whole && scroller !== null,
    // Items not drawn yet count as high as the ones measured so far on average, so the
    // list's full height (and where End or the scroll bar lands) is right from the start
    // instead of growing as more items are measured.
    estimateSize: () => (measured.current.count > 0 ? measured.current.mean : estimateSize),
    getItemKey,
    gap,
    overscan: 4,
    // An element not laid out (hidden, or a DOM without layout) keeps the estimate.
    measureElement: (element) => {
      const height = element.getBoundingClientRect().height;
      if (height <= 0) return estimateSize;
      const seen = measured.current;
      seen.count += 1;
      seen.mean += (height - seen.mean) / seen.count;
      return height;
    },
    scrollMargin: margin,
    getScrollElement: () => scroller as Element | null,
    ...(onWindow
      ? {
          observeElementRect: observeWindowRect as unknown as typeof observeElementRect,
          observeElementOffset: observeWindowOffset as unknown as typeof observeElementOffset,
          scrollToFn: windowScroll as unknown as typeof elementScroll,
        }
      : {}),
  });

  const scrollToIndex = useCallback(
    (index: number) => {
      virtualizer.scrollToIndex(index, { align: 'auto' });
    },
    [virtualizer],
  );

  if (whole) {
    return {
      attachList,
      indexes: Array.from({ length: count }, (_, index) => index),
      before: 0,
      after: 0,
      measure: undefined,
      scrollToIndex,
    };
  }
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items.at(-1);
  return {
    attachList,
    indexes: items.map((item) => item.index),
    before: first ? first.start - margin : 0,
    after: last ? virtualizer.getTotalSize() - (last.end - margin) : 0,
    measure: virtualizer.measureElement,
    scrollToIndex,
  };
}

/** A record to bring into view and mark briefly; a new object marks again. */
export interface MarkedItem {
  key: string;
}

/**
 * A record just created or edited, as lists show it: once it is in the list (`index`
 * is its position, -1 while it is not) `reveal(index)` brings it into view, and its
 * key is returned for `MARK_MS` so the list can mark it; otherwise null.
 */
export function useMarkSaved(
  marked: MarkedItem | null,
  index: number,
  reveal: (index: number) => void,
): string | null {
  const present = index >= 0;
  const [expired, setExpired] = useState<MarkedItem | null>(null);
  useEffect(() => {
    if (!marked || !present) return;
    reveal(index);
    const timer = window.setTimeout(() => {
      setExpired(marked);
    }, MARK_MS);
    return () => {
      window.clearTimeout(timer);
    };
    // Once per marked record, when it is in the list.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [marked, present]);
  return marked && marked !== expired ? marked.key : null;
}
