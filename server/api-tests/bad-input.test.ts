import { beforeAll, describe, expect, it } from 'vitest';

import {
  accounts,
  baseUrl,
  call,
  companyNamed,
  expectError,
  signIn,
  startAndPassword,
  type Company,
  type Session,
} from './support/api';
import { hostile } from './support/hostile';
import { LiveSocket, ticketFor } from './support/socket';

let owner: Session;
let bar: Company;

beforeAll(async () => {
  owner = await signIn(accounts.owner);
  bar = await companyNamed(owner.token, 'Bar Centrale');
});

describe('malformed requests', () => {
  it.each([
    ['broken JSON', '{"email": '],
    ['a JSON array', '["owner@mirtel.test"]'],
    ['a JSON string', '"owner@mirtel.test"'],
    ['invalid UTF-8 escapes', '{"email": "\\ud800"}'],
  ])('refuses %s with 400', async (_name, raw) => {
    expectError(await call('POST', '/auth/login/start', { raw }), 400);
  });

  it.each([
    ['/auth/login/start', { email: 42, area: 'erp' }],
    ['/auth/login/start', { email: ['owner@mirtel.test'] }],
    ['/auth/login/password', { challengeId: {}, password: 'x' }],
    ['/auth/device-login', { deviceToken: true }],
    ['/auth/password/reset', { token: 'x', newPassword: 12345678 }],
  ])('refuses wrong types on %s with 400', async (path, json) => {
    expectError(await call('POST', path, { json }), 400);
  });

  it('refuses wrong types on authenticated calls too', async () => {
    expectError(
      await call('POST', '/auth/logout', { token: owner.token, json: { revokeDevice: 'yes' } }),
      400,
    );
    expect((await call('GET', '/me', { token: owner.token })).status).toBe(200);
  });

  it('refuses missing required values with 422', async () => {
    expectError(await call('POST', '/auth/login/start', { json: { area: 'erp' } }), 422);
    expectError(await call('POST', '/auth/login/start', { json: { email: '   ' } }), 422);
    expectError(
      await call('POST', '/auth/login/start', { json: { email: 'a@b.it', area: 'app' } }),
      422,
    );
  });

  it('refuses an oversized body with 413 and keeps serving', async () => {
    const huge = JSON.stringify({ email: 'x'.repeat(2 * 1024 * 1024) });
    expectError(await call('POST', '/auth/login/start', { raw: huge }), 413);
    expect((await call('GET', '/me', { token: owner.token })).status).toBe(200);
  });

  it('answers unknown routes and methods in JSON', async () => {
    expectError(await call('GET', '/nothing-here', { token: owner.token }), 404);
    expectError(
      await call('GET', `/companies/${bar.id}/nothing-here`, { token: owner.token }),
      404,
    );
    const wrongMethod = await call('DELETE', '/me', { token: owner.token });
    expectError(wrongMethod, 405);
    expect(wrongMethod.headers.get('allow')).toBe('GET');
    const outside = await fetch(`${baseUrl}/api/v2/me`);
    expect(outside.status).toBe(404);
  });

  it('answers CORS only for the configured page origin', async () => {
    const allowed = await call('GET', '/me', {
      token: owner.token,
      headers: { Origin: 'app://localhost' },
    });
    expect(allowed.headers.get('access-control-allow-origin')).toBe('app://localhost');
    expect(allowed.headers.get('access-control-allow-credentials')).toBe('true');
    const foreign = await call('GET', '/me', {
      token: owner.token,
      headers: { Origin: 'https://evil.test' },
    });
    expect(foreign.headers.get('access-control-allow-origin')).toBeNull();
    const preflight = await fetch(`${baseUrl}/api/v1/companies`, {
      method: 'OPTIONS',
      headers: {
        Origin: 'app://localhost',
        'Access-Control-Request-Method': 'GET',
        'Access-Control-Request-Headers': 'authorization',
      },
    });
    expect(preflight.status).toBe(204);
    expect(preflight.headers.get('access-control-allow-headers')).toContain('Authorization');
  });
});

describe('hostile text', () => {
  it.each(hostile)('is only data in sign-in fields: %j', async (text) => {
    for (const [path, json] of [
      ['/auth/login/start', { email: `${text}@mirtel.test`, area: 'erp' }],
      ['/auth/login/start', { email: text, area: 'erp' }],
      ['/auth/password/forgot', { email: text }],
      ['/auth/password/reset', { token: text, newPassword: text.padEnd(8, 'x') }],
      ['/auth/device-login', { deviceToken: text, deviceName: text }],
      ['/auth/login/resend', { challengeId: text }],
    ] as const) {
      const reply = await call('POST', path, { json });
      expect(reply.status, path).toBeLessThan(500);
    }
    const { reply } = await startAndPassword(`${text}@mirtel.test`, text);
    expectError(reply, 422, 'Email o password non corretti.');
    // The accounts table is still there and intact.
    expect((await startAndPassword(accounts.owner)).reply.status).toBe(200);
  });

  it('is stored and returned unchanged in device names and events', async () => {
    const socket = await LiveSocket.open(await ticketFor(owner.token));
    try {
      for (const text of hostile) {
        const { challengeId, reply } = await startAndPassword(accounts.manager);
        const verify = await call<Session>('POST', '/auth/login/verify', {
          json: { challengeId, code: reply.body.devCode, rememberDevice: true, deviceName: text },
        });
        expect(verify.status).toBe(200);

        const emitted = await call<{ event: { id: number; entityId: string; kind: string } }>(
          'POST',
          '/dev/events',
          {
            token: owner.token,
            json: { kind: text.slice(0, 90), companyId: bar.id, entityId: text, storeId: text },
          },
        );
        expect(emitted.status).toBe(200);
        expect(emitted.body.event.entityId).toBe(text);
        const delivered = await socket.waitForEvent((event) => event.id === emitted.body.event.id);
        expect(delivered.entityId).toBe(text);
        expect(delivered.storeId).toBe(text);
        expect(delivered.kind).toBe(text.slice(0, 90));
      }
    } finally {
      socket.close();
    }
  });
});
