import { useSyncExternalStore } from 'react';

/** Width classes of every layout, in CSS pixels of window width. */
export const breakpoints = { sm: 640, md: 768, lg: 1024, xl: 1200 } as const;
export type Breakpoint = keyof typeof breakpoints;

function query(breakpoint: Breakpoint): MediaQueryList | null {
  try {
    return typeof window.matchMedia === 'function'
      ? window.matchMedia(`(min-width: ${breakpoints[breakpoint]}px)`)
      : null;
  } catch {
    return null;
  }
}

/**
 * True while the window is at least as wide as the width class. Without media
 * queries (tests, old engines) the wide layout is assumed.
 */
export function useMinWidth(breakpoint: Breakpoint): boolean {
  return useSyncExternalStore(
    (onChange) => {
      const list = query(breakpoint);
      list?.addEventListener('change', onChange);
      return () => list?.removeEventListener('change', onChange);
    },
    () => query(breakpoint)?.matches ?? true,
    () => true,
  );
}
