import { apiPath } from '../../core/api';

/** The staff API paths, used by the screens' loaders and by `StaffService`. */
export const staffPaths = {
  employees: (companyId: string) => apiPath`/companies/${companyId}/employees`,
  employee: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}`,
  employeeAccess: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}/access`,

  // Shift planning
  shifts: (companyId: string) => apiPath`/companies/${companyId}/shifts`,
  shift: (companyId: string, shiftId: string) => apiPath`/companies/${companyId}/shifts/${shiftId}`,
  shiftTypes: (companyId: string) => apiPath`/companies/${companyId}/shift-types`,
};
