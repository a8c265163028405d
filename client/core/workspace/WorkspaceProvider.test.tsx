import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { testAuth, testRealtime } from '../../test/harness';
import { RealtimeContext, RESYNC_KIND } from '../data';
import { AuthContext } from '../session';
import { useWorkspace } from './workspaceContext';
import { WorkspaceProvider } from './WorkspaceProvider';
import { WorkspaceStore } from './WorkspaceStore';

function StoreNames() {
  const { stores, storesLoading } = useWorkspace();
  if (storesLoading) return <p>…</p>;
  return <p>{stores.length === 0 ? 'Nessuna sede' : stores.map((s) => s.name).join(', ')}</p>;
}

describe('WorkspaceProvider', () => {
  it('loads the companies and locations again on the resync after an outage', async () => {
    let serverUp = false;
    const store = new WorkspaceStore({
      get: (path) => {
        if (!serverUp) return Promise.reject(new TypeError('Failed to fetch'));
        if (path === '/companies') return Promise.resolve([{ id: 'c1', name: 'Alfa' }]);
        return Promise.resolve([{ id: 's1', name: 'Centro', isActive: true }]);
      },
      now: () => new Date(2026, 4, 1),
      read: () => 'c1',
      write: () => undefined,
      remove: () => undefined,
    });
    const realtime = testRealtime();
    render(
      <AuthContext.Provider value={testAuth()}>
        <RealtimeContext.Provider value={realtime.value}>
          <WorkspaceProvider store={store}>
            <StoreNames />
          </WorkspaceProvider>
        </RealtimeContext.Provider>
      </AuthContext.Provider>,
    );
    expect(await screen.findByText('Nessuna sede')).toBeInTheDocument();

    serverUp = true;
    realtime.emit(RESYNC_KIND);
    await waitFor(() => {
      expect(screen.getByText('Centro')).toBeInTheDocument();
    });
  });
});
