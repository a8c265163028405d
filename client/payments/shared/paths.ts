import { apiPath } from '../../core/api';

const company = (companyId: string) => apiPath`/companies/${companyId}/payments`;

/** The payment API paths, each value URL-encoded; loaders and services take them from here. */
export const paymentPaths = {
  supplierInvoices: (companyId: string) => `${company(companyId)}/supplier-invoices`,
  supplierBankAccount: (companyId: string, supplierId: string) =>
    `${company(companyId)}${apiPath`/suppliers/${supplierId}/bank-account`}`,
  supplierBatches: (companyId: string) => `${company(companyId)}/supplier-batches`,
  batches: (companyId: string) => `${company(companyId)}/batches`,
  batch: (companyId: string, batchId: string) =>
    `${company(companyId)}${apiPath`/batches/${batchId}`}`,
  batchAction: (
    companyId: string,
    batchId: string,
    action: 'submit' | 'refresh' | 'cancel' | 'reject',
  ) => `${company(companyId)}${apiPath`/batches/${batchId}/${action}`}`,
  miscBatches: (companyId: string) => `${company(companyId)}/misc-batches`,
  employeeLedger: (companyId: string) => `${company(companyId)}/employee-ledger`,
  ledgerEntry: (companyId: string, source: string, entryId: string) =>
    `${company(companyId)}${apiPath`/employee-ledger/${source}/${entryId}`}`,
  payrollPreview: (companyId: string) => `${company(companyId)}/payroll-preview`,
  employeeCashPayments: (companyId: string) => `${company(companyId)}/employee-cash-payments`,
  employeeBankPayments: (companyId: string) => `${company(companyId)}/employee-bank-payments`,
  employeeBankAccount: (companyId: string, employeeId: string) =>
    `${company(companyId)}${apiPath`/employees/${employeeId}/bank-account`}`,
  employeePaymentHistory: (companyId: string, employeeId: string) =>
    `${company(companyId)}${apiPath`/employees/${employeeId}/payment-history`}`,
  verifyEmployeeIbans: (companyId: string) => `${company(companyId)}/employees/verify-ibans`,
  payrollRuns: (companyId: string) => `${company(companyId)}/payroll-runs`,
  payrollRun: (companyId: string, runId: string) =>
    `${company(companyId)}${apiPath`/payroll-runs/${runId}`}`,
  payrollRunPart: (companyId: string, runId: string, part: 'items' | 'submit' | 'refresh') =>
    `${company(companyId)}${apiPath`/payroll-runs/${runId}/${part}`}`,
  bankStatus: () => '/payments/revolut/status',
};

/** The location manager's API paths. */
export const managerPaths = {
  context: () => '/manager/context',
  cashSessions: () => '/manager/cash-sessions',
  closeCashSession: (sessionId: string) => apiPath`/manager/cash-sessions/${sessionId}/close`,
  documents: () => '/manager/documents',
  payDocument: (documentId: string) => apiPath`/manager/documents/${documentId}/pay`,
  downloadDocument: (documentId: string) => apiPath`/manager/documents/${documentId}/download`,
  orders: () => '/manager/orders',
  order: (orderId: string) => apiPath`/manager/orders/${orderId}`,
  employees: () => '/manager/employees',
  timeClockSessions: () => '/manager/time-clock/sessions',
  approveTimeClockSession: (sessionId: string) =>
    apiPath`/manager/time-clock/sessions/${sessionId}/approve`,
  punch: () => '/manager/time-clock/punch',
  shiftTypes: () => '/manager/shift-types',
  shiftType: (shiftTypeId: string) => apiPath`/manager/shift-types/${shiftTypeId}`,
  payItems: () => '/manager/pay-items',
  generatePayItems: () => '/manager/pay-items/generate',
  generatePayroll: () => '/manager/payroll/generate',
  paymentBatches: () => '/manager/payment-batches',
  paymentBatch: (batchId: string) => apiPath`/manager/payment-batches/${batchId}`,
  markPaymentBatchPaid: (batchId: string) => apiPath`/manager/payment-batches/${batchId}/paid`,
  notifications: () => '/manager/notifications',
  notification: (notificationId: string) => apiPath`/manager/notifications/${notificationId}`,
  readAllNotifications: () => '/manager/notifications/read-all',
  staffRequests: () => '/manager/staff-requests',
};
