import { apiPath } from '../../core/api';

/** The record's own read of the payments side: one employee's payment history. */
export const recordPaths = {
  paymentHistory: (companyId: string, employeeId: string) =>
    apiPath`/companies/${companyId}/payments/employees/${employeeId}/payment-history`,
};
