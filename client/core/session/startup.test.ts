import { describe, expect, it, vi } from 'vitest';
import { ApiError, createSessionTokenStore } from '../api';
import { createDeviceTokenStore, DEVICE_TOKEN_KEY } from './deviceTokenStore';
import { restoreSession } from './startup';
import type { Session, SignedInUser } from './types';

const alice: SignedInUser = {
  id: 'u1',
  displayName: 'Alice Rossi',
  email: 'alice@example.test',
  isSystemAdmin: false,
  role: 'admin',
};

interface Case {
  name: string;
  sessionToken?: string;
  device?: string;
  signedOut?: boolean;
  me?: 'ok' | 'fail' | 'unreachable';
  deviceLogin?: 'rotates' | 'keeps' | 'refused' | 'unreachable';
  calls: string[];
  user: SignedInUser | null;
  remembered: boolean;
  storedToken: string | null;
  storedDevice: string | null;
}

const cases: Case[] = [
  {
    name: 'a valid session token signs in with /me alone',
    sessionToken: 's-old',
    device: 'd1',
    me: 'ok',
    calls: ['me'],
    user: alice,
    remembered: true,
    storedToken: 's-old',
    storedDevice: 'd1',
  },
  {
    name: 'an expired session token with a remembered device signs in silently and rotates',
    sessionToken: 's-old',
    device: 'd1',
    me: 'fail',
    deviceLogin: 'rotates',
    calls: ['me', 'device-login d1'],
    user: alice,
    remembered: true,
    storedToken: 's-new',
    storedDevice: 'd2',
  },
  {
    name: 'a device login without a new token keeps the old one',
    device: 'd1',
    deviceLogin: 'keeps',
    calls: ['device-login d1'],
    user: alice,
    remembered: true,
    storedToken: 's-new',
    storedDevice: 'd1',
  },
  {
    name: 'an explicit sign-out wins over a remembered device',
    sessionToken: 's-old',
    device: 'd1',
    signedOut: true,
    calls: [],
    user: null,
    remembered: true,
    storedToken: null,
    storedDevice: 'd1',
  },
  {
    name: 'nothing stored means no request at all',
    calls: [],
    user: null,
    remembered: false,
    storedToken: null,
    storedDevice: null,
  },
  {
    name: 'an expired session token without a device ends signed out',
    sessionToken: 's-old',
    me: 'fail',
    calls: ['me'],
    user: null,
    remembered: false,
    storedToken: null,
    storedDevice: null,
  },
  {
    name: 'a device the server refuses is forgotten',
    device: 'd1',
    deviceLogin: 'refused',
    calls: ['device-login d1'],
    user: null,
    remembered: false,
    storedToken: null,
    storedDevice: null,
  },
  {
    name: 'an unreachable server does not forget the device',
    device: 'd1',
    deviceLogin: 'unreachable',
    calls: ['device-login d1'],
    user: null,
    remembered: true,
    storedToken: null,
    storedDevice: 'd1',
  },
  {
    name: 'a session token is kept while the server cannot be reached',
    sessionToken: 's-old',
    me: 'unreachable',
    calls: ['me'],
    user: null,
    remembered: false,
    storedToken: 's-old',
    storedDevice: null,
  },
];

describe('restoreSession', () => {
  it.each(cases)('$name', async (c) => {
    if (c.sessionToken) localStorage.setItem('mirtel.token', c.sessionToken);
    if (c.device) localStorage.setItem(DEVICE_TOKEN_KEY, c.device);
    const calls: string[] = [];
    const result = await restoreSession({
      devices: createDeviceTokenStore(),
      tokens: createSessionTokenStore(),
      signedOut: () => c.signedOut === true,
      me: () => {
        calls.push('me');
        if (c.me === 'unreachable') return Promise.reject(new TypeError('Failed to fetch'));
        return c.me === 'ok' ? Promise.resolve(alice) : Promise.reject(new ApiError('x', 401));
      },
      deviceLogin: (token) => {
        calls.push(`device-login ${token}`);
        const session: Session = { token: 's-new', user: alice };
        if (c.deviceLogin === 'rotates') session.deviceToken = 'd2';
        if (c.deviceLogin === 'refused') return Promise.reject(new ApiError('Revocato', 401));
        if (c.deviceLogin === 'unreachable')
          return Promise.reject(new TypeError('Failed to fetch'));
        return Promise.resolve(session);
      },
    });
    expect(calls).toEqual(c.calls);
    expect(result).toEqual({ user: c.user, deviceRemembered: c.remembered });
    expect(localStorage.getItem('mirtel.token')).toBe(c.storedToken);
    expect(localStorage.getItem(DEVICE_TOKEN_KEY)).toBe(c.storedDevice);
  });

  it('asks the shell for the device token when web storage lost it', async () => {
    const invoke = vi.fn((command: string) =>
      Promise.resolve(command === 'load_device_token' ? 'from-file' : null),
    );
    const devices = createDeviceTokenStore({
      read: (k) => localStorage.getItem(k),
      write: (k, v) => {
        localStorage.setItem(k, v);
      },
      remove: (k) => {
        localStorage.removeItem(k);
      },
      insideShell: () => true,
      invoke,
    });
    const result = await restoreSession({
      devices,
      tokens: createSessionTokenStore(),
      signedOut: () => false,
      me: () => Promise.reject(new Error('unused')),
      deviceLogin: (token) =>
        Promise.resolve({ token: 's', user: alice, deviceToken: `${token}+1` }),
    });
    expect(result.user).toEqual(alice);
    expect(invoke.mock.calls).toEqual([
      ['load_device_token', {}],
      ['save_device_token', { token: 'from-file+1' }],
    ]);
    expect(localStorage.getItem(DEVICE_TOKEN_KEY)).toBe('from-file+1');
  });
});
