import type { Endpoint } from './endpoint';

// Development mode's tools (the server has them only with --dev).
export const devToolEndpoints: Endpoint[] = [
  { name: 'development outbox', method: 'GET', route: '/dev/outbox', access: 'public' },
  { name: 'emit an event', method: 'POST', route: '/dev/events', access: 'signed-in' },
  { name: 'move the clock', method: 'POST', route: '/dev/clock', access: 'public' },
  {
    name: 'staff app reads news',
    method: 'POST',
    route: '/dev/staff-app/news/{newsId}/read',
    access: 'signed-in',
  },
  {
    name: 'configure the simulated bank',
    method: 'PUT',
    route: '/dev/bank/{companyId}',
    access: 'signed-in',
  },
  {
    name: 'authorise a batch at the bank',
    method: 'POST',
    route: '/dev/bank/batches/{batchId}/authorise',
    access: 'signed-in',
  },
  {
    name: 'execute a batch at the bank',
    method: 'POST',
    route: '/dev/bank/batches/{batchId}/execute',
    access: 'signed-in',
  },
  { name: 'lose the next answer', method: 'POST', route: '/dev/faults', access: 'public' },
];
