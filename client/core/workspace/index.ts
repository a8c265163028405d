export { WorkspaceProvider } from './WorkspaceProvider';
export { useWorkspace, WorkspaceContext, type WorkspaceContextValue } from './workspaceContext';
export {
  WorkspaceStore,
  ACTIVE_COMPANY_KEY,
  ACTIVE_STORE_KEY,
  fiscalYearKey,
  type WorkspaceSnapshot,
  type WorkspaceEnvironment,
} from './WorkspaceStore';
export {
  fiscalYearsAt,
  mapCompanies,
  mapStores,
  pickCompanyId,
  pickStoreId,
  pickFiscalYearId,
  isCompanyAdmin,
} from './selection';
export {
  ALL_FISCAL_YEARS,
  type Company,
  type Store,
  type FiscalYear,
  type Density,
  type MembershipRole,
} from './types';
export { useCompanyAdmin } from './useCompanyAdmin';
export {
  useCompanyResource,
  type CompanyResource,
  type CompanyResourceOptions,
} from './useCompanyResource';
