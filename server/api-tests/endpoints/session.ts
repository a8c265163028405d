import type { Endpoint } from './endpoint';

// Sign-in, the session and the workspace it opens.
export const sessionEndpoints: Endpoint[] = [
  { name: 'start sign-in', method: 'POST', route: '/auth/login/start', access: 'public' },
  { name: 'password step', method: 'POST', route: '/auth/login/password', access: 'public' },
  { name: 'code step', method: 'POST', route: '/auth/login/verify', access: 'public' },
  { name: 'send the code again', method: 'POST', route: '/auth/login/resend', access: 'public' },
  { name: 'remembered device', method: 'POST', route: '/auth/device-login', access: 'public' },
  { name: 'forgotten password', method: 'POST', route: '/auth/password/forgot', access: 'public' },
  { name: 'new password', method: 'POST', route: '/auth/password/reset', access: 'public' },
  { name: 'signed-in user', method: 'GET', route: '/me', access: 'signed-in' },
  { name: 'sign out', method: 'POST', route: '/auth/logout', access: 'signed-in', body: {} },
  { name: 'own companies', method: 'GET', route: '/companies', access: 'signed-in' },
  { name: 'realtime ticket', method: 'POST', route: '/realtime/ticket', access: 'signed-in' },
];
