import { useCallback, useEffect, useRef, useState } from 'react';

/** Cards drawn at first, and added each time the end of the grid comes near: about a screenful. */
export const CARDS_PER_STEP = 12;

const canObserve = () => typeof IntersectionObserver === 'function';

/**
 * How many cards of a long grid to draw. The grid grows a step at a time as the user
 * scrolls, so loading the screen or typing in the search box draws a screenful, not
 * thousands of cards. Without IntersectionObserver every card is drawn.
 */
export function useStepLimit(step = CARDS_PER_STEP) {
  const first = canObserve() ? step : Infinity;
  const [limit, setLimit] = useState(first);
  const showMore = useCallback(() => {
    setLimit((current) => current + step);
  }, [step]);
  const reset = useCallback(() => {
    setLimit(first);
  }, [first]);
  return { limit, showMore, reset };
}

/**
 * An invisible marker after the last drawn card that asks for more when it comes
 * within reach of the viewport; it is observed again after each step, so a tall
 * window keeps filling up. `onReached` must be stable.
 */
export function MoreMarker({ drawn, onReached }: { drawn: number; onReached: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const marker = ref.current;
    if (!marker || !canObserve()) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) onReached();
      },
      { rootMargin: '400px 0px' },
    );
    observer.observe(marker);
    return () => {
      observer.disconnect();
    };
  }, [drawn, onReached]);
  return <div ref={ref} aria-hidden="true" className="people-more" />;
}
