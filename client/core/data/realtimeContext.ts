import { createContext, useContext } from 'react';
import type { ChannelSnapshot } from './RealtimeChannel';
import type { RealtimeHandler } from './realtimeEvents';

export interface RealtimeContextValue extends ChannelSnapshot {
  subscribe: (kind: string, handler: RealtimeHandler) => () => void;
}

export const RealtimeContext = createContext<RealtimeContextValue | null>(null);

export function useRealtime(): RealtimeContextValue {
  const value = useContext(RealtimeContext);
  if (!value) throw new Error('useRealtime must be used within RealtimeProvider');
  return value;
}
