import type { Endpoint } from './endpoint';

// The staff directory: every member reads, administrators change.
export const staffEndpoints: Endpoint[] = [
  { name: 'employees', method: 'GET', route: '/companies/{companyId}/employees', access: 'member' },
  {
    name: 'create employee',
    method: 'POST',
    route: '/companies/{companyId}/employees',
    access: 'admin',
    body: { employeeCode: 'X-1', firstName: 'X', lastName: 'X', jobTitle: 'Barista' },
  },
  {
    name: 'update employee',
    method: 'PATCH',
    route: '/companies/{companyId}/employees/{employeeId}',
    access: 'admin',
    body: { status: 'archived' },
  },
  { name: 'lookup lists', method: 'GET', route: '/lookups', access: 'signed-in' },
];

// The employee record: every member reads, administrators change.
export const employeeRecordEndpoints: Endpoint[] = [
  {
    name: 'employee',
    method: 'GET',
    route: '/companies/{companyId}/employees/{employeeId}',
    access: 'member',
  },
  {
    name: 'save employee access',
    method: 'PUT',
    route: '/companies/{companyId}/employees/{employeeId}/access',
    access: 'admin',
    body: { email: null, companyRole: null, isStoreManager: false, storeIds: [], active: true },
  },
  {
    name: 'employee profile',
    method: 'GET',
    route: '/companies/{companyId}/employees/{employeeId}/profile',
    access: 'member',
  },
  {
    name: 'save employee profile',
    method: 'PATCH',
    route: '/companies/{companyId}/employees/{employeeId}/profile',
    access: 'admin',
    body: { notes: 'Nota' },
  },
  {
    name: 'pay profile',
    method: 'GET',
    route: '/companies/{companyId}/employees/{employeeId}/pay-profile',
    access: 'member',
  },
  {
    name: 'save pay profile',
    method: 'PATCH',
    route: '/companies/{companyId}/employees/{employeeId}/pay-profile',
    access: 'admin',
    body: { scheme: 'manual', monthlyAmountCents: 0, dailyBonusCents: 0, payFrequency: 'monthly' },
  },
  {
    name: 'verify employee bank account',
    method: 'PUT',
    route: '/companies/{companyId}/payments/employees/{employeeId}/bank-account',
    access: 'admin',
    body: { iban: 'IT60X0542811101000000123456', country: 'IT', verify: true },
  },
  {
    name: 'employee payment history',
    method: 'GET',
    route: '/companies/{companyId}/payments/employees/{employeeId}/payment-history',
    access: 'member',
  },
  {
    name: 'staff documents',
    method: 'GET',
    route: '/companies/{companyId}/staff-documents',
    access: 'member',
  },
  {
    name: 'upload staff document',
    method: 'POST',
    route: '/companies/{companyId}/staff-documents',
    access: 'admin',
  },
  {
    name: 'download staff document',
    method: 'GET',
    route: '/companies/{companyId}/staff-documents/{documentId}/download',
    access: 'member',
  },
  {
    name: 'delete staff document',
    method: 'DELETE',
    route: '/companies/{companyId}/staff-documents/{documentId}',
    access: 'admin',
  },
];
