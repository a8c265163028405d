import { apiPath } from '../../core/api';

/** The staff API paths, used by the screens' loaders and by `StaffService`. */
export const staffPaths = {
  employees: (companyId: string) => apiPath`/companies/${companyId}/employees`,
  employee: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}`,
  employeeAccess: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}/access`,
  employeeProfile: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}/profile`,
  payProfile: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/employees/${employeeId}/pay-profile`,
  bankAccount: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/payments/employees/${employeeId}/bank-account`,

  // Documents filed for employees
  staffDocuments: (companyId: string) => apiPath`/companies/${companyId}/staff-documents`,
  staffDocument: (companyId: string, documentId: string) =>
    apiPath`/companies/${companyId}/staff-documents/${documentId}`,
  staffDocumentDownload: (companyId: string, documentId: string) =>
    apiPath`/companies/${companyId}/staff-documents/${documentId}/download`,

  // Shift planning
  shifts: (companyId: string) => apiPath`/companies/${companyId}/shifts`,
  shift: (companyId: string, shiftId: string) => apiPath`/companies/${companyId}/shifts/${shiftId}`,
  shiftTypes: (companyId: string) => apiPath`/companies/${companyId}/shift-types`,

  // Staff requests
  staffRequests: (companyId: string) => apiPath`/companies/${companyId}/staff-requests`,
  staffRequest: (companyId: string, requestId: string) =>
    apiPath`/companies/${companyId}/staff-requests/${requestId}`,
  staffRequestMessages: (companyId: string, requestId: string) =>
    apiPath`/companies/${companyId}/staff-requests/${requestId}/messages`,
};
