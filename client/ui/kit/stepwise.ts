import { useCallback, useEffect, useState, type RefObject } from 'react';

const canObserve = () => typeof IntersectionObserver === 'function';

/**
 * How many items of a long list to draw. Long lists are drawn a step at a time as
 * the user scrolls, so a keystroke or a sort redraws a screenful instead of
 * thousands of items. Without IntersectionObserver everything is drawn.
 */
export function useStepLimit(step: number) {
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
 * Calls `onReached` when the marker element comes within `margin` of the viewport.
 * The marker is observed again after each step (`drawn` changes), so a tall window
 * keeps filling up. `onReached` must be stable.
 */
export function useWhenNear(
  ref: RefObject<Element | null>,
  drawn: number,
  onReached: () => void,
  margin: string,
) {
  useEffect(() => {
    const marker = ref.current;
    if (!marker || !canObserve()) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) onReached();
      },
      { rootMargin: margin },
    );
    observer.observe(marker);
    return () => {
      observer.disconnect();
    };
  }, [ref, drawn, onReached, margin]);
}
