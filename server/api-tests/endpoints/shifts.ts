import type { Endpoint } from './endpoint';

// Shift planning: every member reads, managers and administrators plan.
export const shiftEndpoints: Endpoint[] = [
  {
    name: 'employee access',
    method: 'GET',
    route: '/companies/{companyId}/employees/{employeeId}/access',
    access: 'member',
  },
  { name: 'shifts', method: 'GET', route: '/companies/{companyId}/shifts', access: 'member' },
  {
    name: 'create shift',
    method: 'POST',
    route: '/companies/{companyId}/shifts',
    access: 'manager',
    body: { storeId: 'x', employeeId: 'x', shiftDate: '2026-01-05', startTime: '09:00' },
  },
  {
    name: 'update shift',
    method: 'PATCH',
    route: '/companies/{companyId}/shifts/{shiftId}',
    access: 'manager',
    body: { notes: 'Presa' },
  },
  {
    name: 'delete shift',
    method: 'DELETE',
    route: '/companies/{companyId}/shifts/{shiftId}',
    access: 'manager',
  },
  {
    name: 'shift types',
    method: 'GET',
    route: '/companies/{companyId}/shift-types',
    access: 'member',
  },
];
