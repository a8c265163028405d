import type { Endpoint } from './endpoint';

// Activities: no company in the path; the handlers check the company of the query, the body or
// the activity itself (activities.test.ts covers who may do what).
export const activityEndpoints: Endpoint[] = [
  { name: 'activities', method: 'GET', route: '/activities', access: 'signed-in' },
  {
    name: 'create activity',
    method: 'POST',
    route: '/activities',
    access: 'signed-in',
    body: { title: 'Prova', dueDate: '2026-01-05', priority: 'low' },
  },
  { name: 'activity', method: 'GET', route: '/activities/{activityId}', access: 'signed-in' },
  {
    name: 'update activity',
    method: 'PATCH',
    route: '/activities/{activityId}',
    access: 'signed-in',
    body: { isDone: true },
  },
];
