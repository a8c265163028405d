import {
  useCallback,
  useEffect,
  useMemo,
  useState,
  useSyncExternalStore,
  type ReactNode,
} from 'react';
import { useAuth } from '../session/authContext';
import { createBrowserChannel } from './browserChannel';
import type { RealtimeChannel } from './RealtimeChannel';
import { RealtimeContext, type RealtimeContextValue } from './realtimeContext';

interface RealtimeProviderProps {
  children: ReactNode;
  /** The channel to run; one browser channel for the application by default. */
  channel?: RealtimeChannel;
}

/** Runs the realtime channel while a user is signed in, restarting it when the user changes. */
export function RealtimeProvider({ children, channel: given }: RealtimeProviderProps) {
  const [channel] = useState(() => given ?? createBrowserChannel());
  const userId = useAuth().user?.id ?? null;

  useEffect(() => {
    if (userId === null) return;
    channel.start();
    return () => {
      channel.stop();
    };
  }, [channel, userId]);

  const snapshot = useSyncExternalStore(
    useCallback((listener: () => void) => channel.onChange(listener), [channel]),
    () => channel.getSnapshot(),
  );
  const subscribe = useCallback<RealtimeContextValue['subscribe']>(
    (kind, handler) => channel.subscribe(kind, handler),
    [channel],
  );
  const value = useMemo(() => ({ ...snapshot, subscribe }), [snapshot, subscribe]);
  return <RealtimeContext.Provider value={value}>{children}</RealtimeContext.Provider>;
}
