import type { Endpoint } from './endpoint';

const payment = {
  idempotencyKey: 'access-check',
  period: '2026-03',
  title: 'Pagamento singolo 2026-03',
  items: [],
};

// Staff payments: only the company's owners and administrators read the ledger and pay. The
// bank-connection status names its company in the query and checks the membership itself.
export const staffPaymentEndpoints: Endpoint[] = [
  {
    name: 'employee ledger',
    method: 'GET',
    route: '/companies/{companyId}/payments/employee-ledger',
    access: 'admin',
  },
  {
    name: 'ledger entry',
    method: 'GET',
    route: '/companies/{companyId}/payments/employee-ledger/{source}/{entryId}',
    access: 'admin',
  },
  {
    name: 'payroll preview',
    method: 'GET',
    route: '/companies/{companyId}/payments/payroll-preview',
    query: 'period=2026-03',
    access: 'admin',
  },
  {
    name: 'employee cash payments',
    method: 'POST',
    route: '/companies/{companyId}/payments/employee-cash-payments',
    access: 'admin',
    body: payment,
  },
  {
    name: 'employee bank payments',
    method: 'POST',
    route: '/companies/{companyId}/payments/employee-bank-payments',
    access: 'admin',
    body: payment,
  },
  {
    name: 'bank connection status',
    method: 'GET',
    route: '/payments/revolut/status',
    access: 'signed-in',
  },
];
