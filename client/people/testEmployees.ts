import type { Employee } from './staff';

/** An employee record for tests; fields not given are those of an active employee without PIN. */
export function testEmployee(change: Partial<Employee> = {}): Employee {
  return {
    id: 'e1',
    employeeCode: 'M001',
    inpsCode: null,
    firstName: 'Mario',
    lastName: 'Rossi',
    email: null,
    phone: null,
    jobTitle: 'Barista',
    hiredAt: null,
    status: 'active',
    storeIds: [],
    storeNames: [],
    hasPin: false,
    userEmail: null,
    userDisplayName: null,
    createdAt: '2026-01-10T09:00:00.000Z',
    updatedAt: '2026-01-10T09:00:00.000Z',
    ...change,
  };
}
