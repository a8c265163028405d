import type { Endpoint } from './endpoint';

// Staff requests hold health data and pay: owners, administrators and managers read and answer
// them. The staff app that sends them is played by development tools.
export const staffRequestEndpoints: Endpoint[] = [
  {
    name: 'staff requests',
    method: 'GET',
    route: '/companies/{companyId}/staff-requests',
    access: 'manager',
  },
  {
    name: 'a staff request with its chat',
    method: 'GET',
    route: '/companies/{companyId}/staff-requests/{requestId}',
    access: 'manager',
  },
  {
    name: 'review a staff request',
    method: 'PATCH',
    route: '/companies/{companyId}/staff-requests/{requestId}',
    access: 'manager',
    body: { status: 'approved', note: null },
  },
  {
    name: 'write in a staff request’s chat',
    method: 'POST',
    route: '/companies/{companyId}/staff-requests/{requestId}/messages',
    access: 'manager',
    body: { body: 'Ciao' },
  },
  {
    name: 'staff app: send a request',
    method: 'POST',
    route: '/dev/staff-app/requests',
    access: 'signed-in',
  },
  {
    name: 'staff app: write in a request’s chat',
    method: 'POST',
    route: '/dev/staff-app/requests/{requestId}/messages',
    access: 'signed-in',
  },
  {
    name: 'staff app: cancel a request',
    method: 'POST',
    route: '/dev/staff-app/requests/{requestId}/cancel',
    access: 'signed-in',
  },
];
