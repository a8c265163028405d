import { useRef } from 'react';
import { useStepLimit as useKitStepLimit, useWhenNear } from './stepwise';

/** Cards drawn at first, and added each time the end of the grid comes near: about a screenful. */
export const CARDS_PER_STEP = 12;

/** How many cards of a long grid to draw; the grid grows a step at a time as the user scrolls. */
export function useStepLimit(step = CARDS_PER_STEP) {
  return useKitStepLimit(step);
}

/** An invisible marker after the last drawn card that asks for more when it comes near. */
export function MoreMarker({ drawn, onReached }: { drawn: number; onReached: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  useWhenNear(ref, drawn, onReached, '400px 0px');
  return <div ref={ref} aria-hidden="true" className="ui-more" />;
}
