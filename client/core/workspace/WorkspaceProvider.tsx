import {
  useCallback,
  useEffect,
  useMemo,
  useState,
  useSyncExternalStore,
  type ReactNode,
} from 'react';
import { apiClient } from '../api';
import { RESYNC_KIND, useRealtime } from '../data';
import { setCurrency } from '../format';
import { useAuth } from '../session/authContext';
import { readStored, removeStored, writeStored } from '../storage';
import { fiscalYearsAt } from './selection';
import { WorkspaceContext, type WorkspaceContextValue } from './workspaceContext';
import { WorkspaceStore } from './WorkspaceStore';

interface WorkspaceProviderProps {
  children: ReactNode;
  /** The workspace to publish; one on the application's API client by default. */
  store?: WorkspaceStore;
}

function createBrowserWorkspace(): WorkspaceStore {
  return new WorkspaceStore({
    get: (path) => apiClient.get(path),
    now: () => new Date(),
    read: readStored,
    write: writeStored,
    remove: removeStored,
  });
}

/** Publishes the workspace and keeps it in step with the signed-in user. */
export function WorkspaceProvider({ children, store: given }: WorkspaceProviderProps) {
  const [store] = useState(() => given ?? createBrowserWorkspace());
  const { ready, user } = useAuth();
  const userId = user?.id ?? null;

  useEffect(() => {
    store.setSession(ready, userId);
  }, [store, ready, userId]);

  // After an outage the lists may have failed to load (an empty location picker):
  // the resync signal that follows the reconnection loads them again.
  const { subscribe } = useRealtime();
  useEffect(
    () =>
      subscribe(RESYNC_KIND, () => {
        store.reloadCompanies();
        store.reloadStores();
      }),
    [store, subscribe],
  );

  const snapshot = useSyncExternalStore(
    useCallback((listener: () => void) => store.subscribe(listener), [store]),
    () => store.getSnapshot(),
  );

  const value = useMemo<WorkspaceContextValue>(() => {
    const activeCompany = snapshot.companies.find((c) => c.id === snapshot.activeCompanyId) ?? null;
    const years = activeCompany?.fiscalYears ?? fiscalYearsAt(new Date());
    // Amounts on screen follow the active company's currency.
    setCurrency(activeCompany?.currency);
    return {
      ...snapshot,
      activeCompany,
      activeStore: snapshot.stores.find((s) => s.id === snapshot.activeStoreId) ?? null,
      activeFiscalYear: years.find((y) => y.id === snapshot.activeFiscalYearId) ?? null,
      isAggregate: false,
      setCompany: (id) => {
        store.setCompany(id);
      },
      setStore: (id) => {
        store.setStore(id);
      },
      setFiscalYear: (id) => {
        store.setFiscalYear(id);
      },
      setDensity: (density) => {
        store.setDensity(density);
      },
      reloadCompanies: () => {
        store.reloadCompanies();
      },
      reloadStores: () => {
        store.reloadStores();
      },
    };
  }, [snapshot, store]);

  return <WorkspaceContext.Provider value={value}>{children}</WorkspaceContext.Provider>;
}
