import { render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { testRealtime } from '../../test/harness';
import { RealtimeContext } from './realtimeContext';
import { useLiveRefresh } from './useLiveRefresh';

function Screen({ kinds, onChange }: { kinds: string[]; onChange: () => void }) {
  useLiveRefresh(kinds, onChange);
  return null;
}

describe('useLiveRefresh', () => {
  it('reloads on its kinds and on resync, always through the latest callback', () => {
    const realtime = testRealtime();
    const first = vi.fn();
    const latest = vi.fn();
    const view = render(
      <RealtimeContext.Provider value={realtime.value}>
        <Screen kinds={['shift.changed']} onChange={first} />
      </RealtimeContext.Provider>,
    );
    view.rerender(
      <RealtimeContext.Provider value={realtime.value}>
        <Screen kinds={['shift.changed']} onChange={latest} />
      </RealtimeContext.Provider>,
    );
    realtime.emit('shift.changed');
    realtime.emit('$resync');
    realtime.emit('news.changed');
    expect(first).not.toHaveBeenCalled();
    expect(latest).toHaveBeenCalledTimes(2);
    view.unmount();
    expect([realtime.count('shift.changed'), realtime.count('$resync')]).toEqual([0, 0]);
  });

  it('subscribes to nothing, not even resync, with an empty list', () => {
    const realtime = testRealtime();
    render(
      <RealtimeContext.Provider value={realtime.value}>
        <Screen kinds={[]} onChange={vi.fn()} />
      </RealtimeContext.Provider>,
    );
    expect(realtime.count('$resync')).toBe(0);
  });
});
