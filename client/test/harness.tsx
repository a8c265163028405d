import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { vi } from 'vitest';
import {
  RealtimeContext,
  type RealtimeContextValue,
  type RealtimeEvent,
  type RealtimeHandler,
} from '../core/data';
import { AuthContext, type AuthContextValue } from '../core/session';
import {
  fiscalYearsAt,
  WorkspaceContext,
  type Company,
  type Store,
  type WorkspaceContextValue,
} from '../core/workspace';
import { ThemeProvider } from '../ui/theme';

export function testCompany(id: string, name: string): Company {
  return {
    id,
    slug: id,
    name,
    legalName: name,
    vat: '',
    taxCode: '',
    city: '',
    currency: 'EUR',
    locale: 'it-IT',
    timezone: 'Europe/Rome',
    status: 'active',
    isActive: true,
    isPlatformOwner: false,
    membershipRole: 'owner',
    fiscalYears: fiscalYearsAt(new Date(2026, 4, 1)),
  };
}

export function testWorkspace(change: Partial<WorkspaceContextValue> = {}): WorkspaceContextValue {
  const companies = change.companies ?? [];
  const activeCompanyId = change.activeCompanyId ?? '';
  const stores: Store[] = change.stores ?? [];
  return {
    companies,
    stores,
    activeCompanyId,
    activeCompany: companies.find((c) => c.id === activeCompanyId) ?? null,
    activeStoreId: null,
    activeStore: null,
    activeFiscalYearId: '2026',
    activeFiscalYear: null,
    isAggregate: false,
    density: 'comfortable',
    companiesLoading: false,
    storesLoading: false,
    setCompany: vi.fn(),
    setStore: vi.fn(),
    setFiscalYear: vi.fn(),
    setDensity: vi.fn(),
    reloadCompanies: vi.fn(),
    reloadStores: vi.fn(),
    ...change,
  };
}

/** A realtime context whose events the test sends by hand. */
export function testRealtime(change: Partial<RealtimeContextValue> = {}) {
  const handlers = new Map<string, Set<RealtimeHandler>>();
  const value: RealtimeContextValue = {
    status: 'online',
    lastPulseAt: Date.now(),
    subscribe: (kind, handler) => {
      const set = handlers.get(kind) ?? new Set();
      set.add(handler);
      handlers.set(kind, set);
      return () => set.delete(handler);
    },
    ...change,
  };
  const emit = (kind: string, change: Partial<RealtimeEvent> = {}) => {
    for (const handler of handlers.get(kind) ?? []) handler({ kind, ...change } as RealtimeEvent);
  };
  const count = (kind: string) => handlers.get(kind)?.size ?? 0;
  return { value, emit, count };
}

export function testAuth(change: Partial<AuthContextValue> = {}): AuthContextValue {
  return {
    user: {
      id: 'u1',
      displayName: 'Anna Verdi',
      email: 'anna@example.test',
      isSystemAdmin: false,
      role: 'admin',
    },
    ready: true,
    deviceRemembered: false,
    completeLogin: vi.fn(),
    refreshUser: vi.fn(() => Promise.resolve(undefined)),
    logout: vi.fn(() => Promise.resolve()),
    ...change,
  };
}

/** Shows the current path, so tests can read where a redirect led. */
export function LocationProbe() {
  const location = useLocation();
  return <output data-testid="location">{location.pathname}</output>;
}

interface HarnessOptions {
  path?: string;
  auth?: AuthContextValue;
  workspace?: WorkspaceContextValue;
  realtime?: RealtimeContextValue;
}

/** Renders `ui` inside the holders of the application, with fake values, at `path`. */
export function renderInApp(ui: ReactNode, options: HarnessOptions = {}) {
  return render(
    <ThemeProvider>
      <MemoryRouter initialEntries={[options.path ?? '/']}>
        <AuthContext.Provider value={options.auth ?? testAuth()}>
          <RealtimeContext.Provider value={options.realtime ?? testRealtime().value}>
            <WorkspaceContext.Provider value={options.workspace ?? testWorkspace()}>
              {ui}
              <Routes>
                <Route path="*" element={<LocationProbe />} />
              </Routes>
            </WorkspaceContext.Provider>
          </RealtimeContext.Provider>
        </AuthContext.Provider>
      </MemoryRouter>
    </ThemeProvider>,
  );
}
