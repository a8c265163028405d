import type { Endpoint } from './endpoint';

// The bell: each user's own notifications in the company.
export const notificationEndpoints: Endpoint[] = [
  {
    name: 'notifications',
    method: 'GET',
    route: '/companies/{companyId}/notifications',
    access: 'member',
  },
  {
    name: 'mark one notification',
    method: 'PATCH',
    route: '/companies/{companyId}/notifications/{notificationId}',
    access: 'member',
    body: {},
  },
  {
    name: 'mark all notifications',
    method: 'POST',
    route: '/companies/{companyId}/notifications/read-all',
    access: 'member',
    body: {},
  },
];
