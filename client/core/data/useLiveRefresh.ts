import { useEffect, useRef } from 'react';
import { RESYNC_KIND, type RealtimeEvent } from './realtimeEvents';
import { useRealtime } from './realtimeContext';

/**
 * Calls `onChange` (always its latest version) when an event of one of `kinds`
 * arrives, and on the resync signal. An empty list subscribes to nothing.
 */
export function useLiveRefresh(
  kinds: readonly string[],
  onChange: (event: RealtimeEvent) => void,
): void {
  const { subscribe } = useRealtime();
  const latest = useRef(onChange);
  useEffect(() => {
    latest.current = onChange;
  });
  // Subscribe anew only when the list itself changes, not when the caller re-creates it.
  const key = kinds.join('\n');

  useEffect(() => {
    if (key === '') return;
    const unique = new Set([...key.split('\n'), RESYNC_KIND]);
    const handler = (event: RealtimeEvent) => {
      latest.current(event);
    };
    const offs = [...unique].map((kind) => subscribe(kind, handler));
    return () => {
      for (const off of offs) off();
    };
  }, [key, subscribe]);
}
