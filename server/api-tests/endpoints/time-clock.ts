import type { Endpoint } from './endpoint';

// The time clock: every member reads; managers approve sessions; administrators punch by hand,
// register devices and change the company's settings. The kiosk and the terminal connector are
// played by development tools.
export const timeClockEndpoints: Endpoint[] = [
  {
    name: 'time-clock sessions',
    method: 'GET',
    route: '/companies/{companyId}/time-clock/sessions',
    access: 'member',
  },
  {
    name: 'approve a session',
    method: 'POST',
    route: '/companies/{companyId}/time-clock/sessions/{sessionId}/approve',
    access: 'manager',
  },
  {
    name: 'manual punch',
    method: 'POST',
    route: '/companies/{companyId}/time-clock/manual-punch',
    access: 'admin',
    body: { eventType: 'clock_in', occurredAt: '2026-03-02T08:00:00.000Z' },
  },
  {
    name: 'time-clock devices',
    method: 'GET',
    route: '/companies/{companyId}/time-clock/devices',
    access: 'member',
  },
  {
    name: 'create a device',
    method: 'POST',
    route: '/companies/{companyId}/time-clock/devices',
    access: 'admin',
    body: { name: 'Kiosk', vendor: 'kiosk', direction: 'alternating', apiAuthMode: 'none' },
  },
  {
    name: 'company settings',
    method: 'GET',
    route: '/companies/{companyId}/settings',
    access: 'member',
  },
  {
    name: 'save company settings',
    method: 'PUT',
    route: '/companies/{companyId}/settings',
    access: 'admin',
    body: { timeClockRoundingMinutes: 30 },
  },
  { name: 'kiosk punch', method: 'POST', route: '/dev/time-clock/kiosk-punch', access: 'public' },
  {
    name: 'terminal events',
    method: 'POST',
    route: '/dev/time-clock/terminal-events',
    access: 'signed-in',
  },
];
