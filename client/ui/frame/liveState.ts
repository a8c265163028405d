import type { ChannelStatus } from '../../core/data';

export type LiveState = 'fresh' | 'late' | 'stale';

export interface LiveReading {
  state: LiveState;
  /** Whole seconds since the last pulse, or null without one. */
  age: number | null;
}

const FRESH_SECONDS = 30;
const LATE_SECONDS = 60;

/** Fresh while online with a pulse at most 30 s old, late up to 60 s, stale otherwise. */
export function readLiveState(
  status: ChannelStatus,
  lastPulseAt: number | null,
  nowMs: number,
): LiveReading {
  const age = lastPulseAt === null ? null : Math.max(0, Math.floor((nowMs - lastPulseAt) / 1000));
  if (status !== 'online' || age === null) return { state: 'stale', age };
  if (age <= FRESH_SECONDS) return { state: 'fresh', age };
  if (age <= LATE_SECONDS) return { state: 'late', age };
  return { state: 'stale', age };
}

const STATE_TEXT: Record<LiveState, string> = {
  fresh: 'collegato',
  late: 'in ritardo',
  stale: 'non raggiungibile',
};

/** Tooltip and screen-reader text of the indicator. */
export function liveDescription({ state, age }: LiveReading): string {
  const ageText =
    age === null
      ? 'nessun impulso ricevuto'
      : `${String(age)} ${age === 1 ? 'secondo' : 'secondi'} fa`;
  return `Realtime ${STATE_TEXT[state]} · ultimo impulso ${ageText}`;
}

export function liveAgeShort(age: number | null): string {
  return age === null ? '—' : `${String(age)}s`;
}
