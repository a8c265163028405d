import { isCompanyAdmin } from './selection';
import { useWorkspace } from './workspaceContext';

/**
 * True when the signed-in user is an owner or administrator of the active company.
 * Screens only hide or disable their changing actions by it; the server decides.
 */
export function useCompanyAdmin(): boolean {
  const { activeCompany } = useWorkspace();
  return isCompanyAdmin(activeCompany?.membershipRole);
}
