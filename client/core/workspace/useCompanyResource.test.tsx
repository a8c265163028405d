import { act, render, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { apiPath } from '../api';
import { listAnswer, readText, RealtimeContext } from '../data';
import { apiUrl, installMockServer, server } from '../../test/msw';
import { testCompany, testRealtime, testWorkspace } from '../../test/harness';
import { fiscalYearsAt } from './selection';
import { useCompanyResource } from './useCompanyResource';
import { WorkspaceContext, type WorkspaceContextValue } from './workspaceContext';

const itemsPath = (companyId: string) => apiPath`/companies/${companyId}/items`;
const readItems = listAnswer((raw) => readText(raw.name) || null);
const years = fiscalYearsAt(new Date(2026, 4, 1));

function Items({ fiscal = false }: { fiscal?: boolean }) {
  const items = useCompanyResource(itemsPath, readItems, {
    liveKinds: ['shift.changed'],
    refreshEveryMs: 60_000,
    fiscalRange: fiscal,
  });
  let text = items.data?.join(',') ?? '-';
  if (items.waiting) text = 'waiting';
  else if (items.error !== null) text = `error: ${items.error}`;
  return <output data-testid="items">{text}</output>;
}

/** The server answers with the company and the query of each request, and counts them. */
function serveItems(answer?: (url: URL) => unknown) {
  const seen: string[] = [];
  server.use(
    http.get(apiUrl('/companies/:company/items'), ({ request, params }) => {
      const url = new URL(request.url);
      seen.push(`${String(params.company)}${url.search}`);
      return HttpResponse.json(
        answer ? (answer(url) as object) : [{ name: `${String(params.company)}${url.search}` }],
      );
    }),
  );
  return seen;
}

function workspace(companyId: string, fiscalYearId = '2026'): WorkspaceContextValue {
  return testWorkspace({
    companies: [testCompany('c1', 'Uno'), testCompany('c2', 'Due')],
    activeCompanyId: companyId,
    activeFiscalYearId: fiscalYearId,
    activeFiscalYear: years.find((year) => year.id === fiscalYearId) ?? null,
  });
}

function mount(ws: WorkspaceContextValue, fiscal = false) {
  const realtime = testRealtime();
  const tree = (value: WorkspaceContextValue) => (
    <RealtimeContext.Provider value={realtime.value}>
      <WorkspaceContext.Provider value={value}>
        <Items fiscal={fiscal} />
      </WorkspaceContext.Provider>
    </RealtimeContext.Provider>
  );
  const view = render(tree(ws));
  return {
    realtime,
    switchTo: (next: WorkspaceContextValue) => {
      view.rerender(tree(next));
    },
  };
}

const shown = () => screen.getByTestId('items').textContent;

installMockServer();

afterEach(() => {
  vi.useRealTimers();
});

describe('useCompanyResource', () => {
  it.each([
    ['a list', [{ name: 'a' }, { id: 2 }], 'a'],
    ['an object instead of a list', { name: 'a' }, 'error: Risposta del server non valida.'],
    ['null', null, 'error: Risposta del server non valida.'],
  ])('reads %s with the feature’s reader', async (_name, body, text) => {
    serveItems(() => body);
    mount(workspace('c1'));
    await waitFor(() => {
      expect(shown()).toBe(text);
    });
  });

  it.each([
    ['the fiscal year', true, '2026', 'c1?from=2026-01-01&to=2026-12-31'],
    ['"all" years', true, 'all', 'c1'],
    ['a list that is not time-bound', false, '2026', 'c1'],
  ])('builds the path from the company and %s', async (_name, fiscal, year, request) => {
    const seen = serveItems();
    mount(workspace('c1', year), fiscal);
    await waitFor(() => {
      expect(shown()).toBe(request);
    });
    expect(seen).toEqual([request]);
  });

  it.each([
    ['a company switch', workspace('c2'), 'c2?from=2026-01-01&to=2026-12-31'],
    ['a fiscal-year switch', workspace('c1', '2025'), 'c1?from=2025-01-01&to=2025-12-31'],
  ])('starts afresh on %s, dropping the previous data', async (_name, next, text) => {
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => {
      release = resolve;
    });
    const seen: string[] = [];
    server.use(
      http.get(apiUrl('/companies/:company/items'), async ({ request, params }) => {
        const search = new URL(request.url).search;
        const key = `${String(params.company)}${search}`;
        seen.push(key);
        if (seen.length > 1) await held;
        return HttpResponse.json([{ name: key }]);
      }),
    );
    const screenView = mount(workspace('c1'), true);
    await waitFor(() => {
      expect(shown()).toBe('c1?from=2026-01-01&to=2026-12-31');
    });
    screenView.switchTo(next);
    // Nothing of the previous company or year stays while the new answer is on its way.
    await waitFor(() => {
      expect(shown()).toBe('waiting');
    });
    release();
    await waitFor(() => {
      expect(shown()).toBe(text);
    });
  });

  it('drops a stale answer that arrives after a newer one', async () => {
    let first = true;
    let releaseFirst: () => void = () => undefined;
    const firstHeld = new Promise<void>((resolve) => {
      releaseFirst = resolve;
    });
    server.use(
      http.get(apiUrl('/companies/:company/items'), async ({ params }) => {
        const company = String(params.company);
        if (first) {
          first = false;
          await firstHeld;
          return HttpResponse.json([{ name: 'stale' }]);
        }
        return HttpResponse.json([{ name: company }]);
      }),
    );
    const screenView = mount(workspace('c1'));
    screenView.switchTo(workspace('c2'));
    await waitFor(() => {
      expect(shown()).toBe('c2');
    });
    releaseFirst();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(shown()).toBe('c2');
  });

  it.each([
    ['its live kind for the company', 'shift.changed', 'c1', 2],
    ['its live kind without a company', 'shift.changed', undefined, 2],
    ['resync', '$resync', undefined, 2],
    ['its live kind of another company', 'shift.changed', 'c2', 1],
    ['another kind', 'news.changed', 'c1', 1],
  ])('reloads or not on %s', async (_name, kind, companyId, loads) => {
    const seen = serveItems();
    const { realtime } = mount(workspace('c1'));
    await waitFor(() => {
      expect(seen).toHaveLength(1);
    });
    act(() => {
      realtime.emit(kind, companyId === undefined ? {} : { companyId });
    });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(seen).toHaveLength(loads);
  });

  it('reloads on its timer, and not without a company', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const seen = serveItems();
    const screenView = mount(workspace('c1'));
    await vi.waitFor(() => {
      expect(seen).toHaveLength(1);
    });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(60_000);
    });
    await vi.waitFor(() => {
      expect(seen).toHaveLength(2);
    });
    screenView.switchTo(workspace(''));
    await act(async () => {
      await vi.advanceTimersByTimeAsync(120_000);
    });
    expect(seen).toHaveLength(2);
    expect(shown()).toBe('-');
  });
});
