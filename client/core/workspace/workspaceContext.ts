import { createContext, useContext } from 'react';
import type { Company, Density, FiscalYear, Store } from './types';

export interface WorkspaceContextValue {
  companies: Company[];
  /** All locations of the active company, active and inactive. */
  stores: Store[];
  /** Empty when there is no active company. */
  activeCompanyId: string;
  activeCompany: Company | null;
  activeStoreId: string | null;
  activeStore: Store | null;
  /** A fiscal-year id, or "all" for no fiscal-year filter. */
  activeFiscalYearId: string;
  activeFiscalYear: FiscalYear | null;
  /** There is no cross-company view. */
  isAggregate: false;
  density: Density;
  companiesLoading: boolean;
  storesLoading: boolean;
  setCompany: (id: string) => void;
  setStore: (id: string | null) => void;
  setFiscalYear: (id: string) => void;
  setDensity: (density: Density) => void;
  reloadCompanies: () => void;
  reloadStores: () => void;
}

export const WorkspaceContext = createContext<WorkspaceContextValue | null>(null);

export function useWorkspace(): WorkspaceContextValue {
  const value = useContext(WorkspaceContext);
  if (!value) throw new Error('useWorkspace must be used within WorkspaceProvider');
  return value;
}
