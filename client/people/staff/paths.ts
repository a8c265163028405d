import { apiPath } from '../../core/api';

/** The staff API paths, used by the screens' loaders and by `StaffService`. */
export const staffPaths = {
  employees: (companyId: string) => apiPath`/companies/${companyId}/employees`,
  employee: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}`,
};
