import type { Endpoint } from './endpoint';

const location = '/companies/{companyId}/locations/{locationId}';

// Locations with their work areas and shift templates: every member reads, administrators change.
export const locationEndpoints: Endpoint[] = [
  { name: 'locations', method: 'GET', route: '/companies/{companyId}/locations', access: 'member' },
  {
    name: 'create location',
    method: 'POST',
    route: '/companies/{companyId}/locations',
    access: 'admin',
    body: { code: 'X-1', name: 'X', kind: 'store' },
  },
  { name: 'one location', method: 'GET', route: location, access: 'member' },
  {
    name: 'update location',
    method: 'PATCH',
    route: location,
    access: 'admin',
    body: { name: 'Presa' },
  },
  { name: 'work areas', method: 'GET', route: `${location}/work-areas`, access: 'member' },
  {
    name: 'create work area',
    method: 'POST',
    route: `${location}/work-areas`,
    access: 'admin',
    body: { code: 'X', name: 'X' },
  },
  {
    name: 'update work area',
    method: 'PATCH',
    route: `${location}/work-areas/{areaId}`,
    access: 'admin',
    body: { name: 'Presa' },
  },
  {
    name: 'delete work area',
    method: 'DELETE',
    route: `${location}/work-areas/{areaId}`,
    access: 'admin',
  },
  {
    name: 'shift templates',
    method: 'GET',
    route: `${location}/shift-templates`,
    access: 'member',
  },
  {
    name: 'create shift template',
    method: 'POST',
    route: `${location}/shift-templates`,
    access: 'admin',
    body: { name: 'X', family: 'staff', startTime: '09:00', endTime: '17:00', weekdays: [1] },
  },
  {
    name: 'update shift template',
    method: 'PATCH',
    route: `${location}/shift-templates/{templateId}`,
    access: 'admin',
    body: { name: 'Presa' },
  },
  {
    name: 'delete shift template',
    method: 'DELETE',
    route: `${location}/shift-templates/{templateId}`,
    access: 'admin',
  },
];
