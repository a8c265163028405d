import { useEffect, useState } from 'react';
import { useRealtime } from '../../core/data';
import { liveAgeShort, liveDescription, readLiveState } from './liveState';

/** Dot and age of the last realtime pulse, re-read every second. */
export function LiveIndicator() {
  const { status, lastPulseAt } = useRealtime();
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => {
      setNow(Date.now());
    }, 1000);
    return () => {
      window.clearInterval(timer);
    };
  }, []);
  const reading = readLiveState(status, lastPulseAt, Math.max(now, lastPulseAt ?? 0));
  const description = liveDescription(reading);
  return (
    <div className={`live live--${reading.state}`} title={description} data-state={reading.state}>
      <span className="live__dot" aria-hidden="true" />
      <span className="live__age" aria-hidden="true">
        {liveAgeShort(reading.age)}
      </span>
      <span className="visually-hidden">{description}</span>
    </div>
  );
}
