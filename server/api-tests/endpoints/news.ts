import type { Endpoint } from './endpoint';

// News for the staff app: every member reads, managers and administrators write and publish.
export const newsEndpoints: Endpoint[] = [
  { name: 'news', method: 'GET', route: '/companies/{companyId}/news', access: 'member' },
  {
    name: 'create news',
    method: 'POST',
    route: '/companies/{companyId}/news',
    access: 'manager',
    body: { title: 'Avviso', body: 'Testo', scope: 'company', publishNow: false },
  },
  {
    name: 'news item',
    method: 'GET',
    route: '/companies/{companyId}/news/{newsId}',
    access: 'member',
  },
  {
    name: 'delete news',
    method: 'DELETE',
    route: '/companies/{companyId}/news/{newsId}',
    access: 'manager',
  },
  {
    name: 'publish news',
    method: 'POST',
    route: '/companies/{companyId}/news/{newsId}/publish',
    access: 'manager',
    body: {},
  },
  {
    name: 'news image',
    method: 'GET',
    route: '/companies/{companyId}/news/{newsId}/image',
    access: 'member',
  },
  {
    name: 'upload news image',
    method: 'POST',
    route: '/companies/{companyId}/news/{newsId}/image',
    access: 'manager',
  },
];
