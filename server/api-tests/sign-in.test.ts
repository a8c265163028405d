import { describe, expect, it } from 'vitest';

import {
  accounts,
  advanceClock,
  call,
  demoPassword,
  expectError,
  outbox,
  signIn,
  startAndPassword,
  type Session,
  type User,
} from './support/api';

const invalidCode = 'Codice non valido o scaduto.';

async function verify(challengeId: string, code: string | undefined, rememberDevice = false) {
  return call<Session>('POST', '/auth/login/verify', {
    json: { challengeId, code, rememberDevice, deviceName: 'Firefox · Windows' },
  });
}

async function me(token: string) {
  return call<User>('GET', '/me', { token });
}

describe('sign-in with the e-mailed code', () => {
  it('mails a six-digit code that opens one session, once', async () => {
    const { challengeId, reply } = await startAndPassword(accounts.manager);
    expect(reply.status).toBe(200);
    expect(reply.body.maskedEmail).toBe('m•••@mirtel.test');
    expect(reply.body.devCode).toMatch(/^\d{6}$/);
    expect(reply.body.session).toBeUndefined();
    const [mail] = await outbox(accounts.manager);
    expect(mail?.code).toBe(reply.body.devCode);

    expectError(
      await verify(challengeId, '000000' === reply.body.devCode ? '111111' : '000000'),
      422,
      invalidCode,
    );
    const session = await verify(challengeId, ` ${reply.body.devCode ?? ''} `);
    expect(session.status).toBe(200);
    expect(session.body.deviceToken).toBeUndefined();
    expect(session.body.user).toEqual({
      id: expect.any(String) as string,
      displayName: 'Marco Responsabile',
      email: accounts.manager,
      isSystemAdmin: false,
      role: 'manager',
    });
    expect((await me(session.body.token)).body).toEqual(session.body.user);

    // Single use: the same challenge and code do not open a second session.
    expectError(await verify(challengeId, reply.body.devCode), 422);
  });

  it('does not tell known addresses from unknown ones', async () => {
    const unknown = await startAndPassword('nobody@mirtel.test');
    const wrong = await startAndPassword(accounts.manager, 'not-the-password');
    expect(unknown.challengeId).toEqual(expect.any(String));
    expectError(unknown.reply, 422, 'Email o password non corretti.');
    expectError(wrong.reply, 422, 'Email o password non corretti.');
  });

  it('refuses an expired code and lets the resend replace it after the cool-down', async () => {
    const first = await startAndPassword(accounts.manager);
    expectError(
      await call('POST', '/auth/login/resend', { json: { challengeId: first.challengeId } }),
      429,
    );
    await advanceClock(31);
    const resent = await call<{ devCode: string }>('POST', '/auth/login/resend', {
      json: { challengeId: first.challengeId },
    });
    expect(resent.status).toBe(200);
    expect(resent.body.devCode).toMatch(/^\d{6}$/);
    if (resent.body.devCode !== first.reply.body.devCode) {
      expectError(await verify(first.challengeId, first.reply.body.devCode), 422, invalidCode);
    }
    expect((await verify(first.challengeId, resent.body.devCode)).status).toBe(200);

    const late = await startAndPassword(accounts.manager);
    await advanceClock(10 * 60 + 1);
    expectError(await verify(late.challengeId, late.reply.body.devCode), 422, invalidCode);
  });

  it('locks an attempt after five wrong passwords or five wrong codes', async () => {
    const start = await call<{ challengeId: string }>('POST', '/auth/login/start', {
      json: { email: accounts.manager, area: 'erp' },
    });
    const password = (value: string) =>
      call('POST', '/auth/login/password', {
        json: { challengeId: start.body.challengeId, password: value, deviceName: 'x' },
      });
    for (let i = 0; i < 5; i += 1) expectError(await password('wrong'), 422);
    expectError(await password(demoPassword), 429);

    const { challengeId, reply } = await startAndPassword(accounts.manager);
    for (let i = 0; i < 5; i += 1) expectError(await verify(challengeId, 'abcdef'), 422);
    expectError(await verify(challengeId, reply.body.devCode), 429);
  });
});

describe('remembered devices', () => {
  it('skip the code, rotate at every use and stop working when replaced', async () => {
    const remembered = await signIn(accounts.admin, true);
    const firstToken = remembered.deviceToken;
    expect(firstToken).toMatch(/^[\w-]{43}$/);

    // Password plus remembered device: a session at once, with a new device token.
    const { reply } = await startAndPassword(accounts.admin, demoPassword, firstToken ?? null);
    expect(reply.status).toBe(200);
    const direct = reply.body.session;
    expect(direct?.user.email).toBe(accounts.admin);
    expect(reply.body.devCode).toBeUndefined();
    const secondToken = direct?.deviceToken;
    expect(secondToken).toBeDefined();
    expect(secondToken).not.toBe(firstToken);

    // Silent device login rotates again; every earlier token is dead.
    const login = await call<Session>('POST', '/auth/device-login', {
      json: { deviceToken: secondToken, deviceName: 'Chrome · Linux' },
    });
    expect(login.status).toBe(200);
    expect(login.body.user.email).toBe(accounts.admin);
    const thirdToken = login.body.deviceToken;
    expect(thirdToken).not.toBe(secondToken);
    for (const stale of [firstToken, secondToken]) {
      expectError(
        await call('POST', '/auth/device-login', { json: { deviceToken: stale, deviceName: 'x' } }),
        401,
      );
    }
    // A dead device token no longer skips the code either.
    const withStale = await startAndPassword(accounts.admin, demoPassword, firstToken ?? null);
    expect(withStale.reply.body.session).toBeUndefined();
    expect(withStale.reply.body.devCode).toMatch(/^\d{6}$/);

    expect((await me(login.body.token)).status).toBe(200);
  });

  it('survive a sign-out without revocation and die with one', async () => {
    const remembered = await signIn(accounts.admin, true);
    expect(
      (
        await call('POST', '/auth/logout', {
          token: remembered.token,
          json: { revokeDevice: false },
        })
      ).status,
    ).toBe(204);
    expectError(await me(remembered.token), 401);

    const again = await call<Session>('POST', '/auth/device-login', {
      json: { deviceToken: remembered.deviceToken, deviceName: 'x' },
    });
    expect(again.status).toBe(200);
    const sibling = await call<Session>('POST', '/auth/device-login', {
      json: { deviceToken: again.body.deviceToken, deviceName: 'x' },
    });
    expect(sibling.status).toBe(200);

    const logout = await call('POST', '/auth/logout', {
      token: again.body.token,
      json: { revokeDevice: true },
    });
    expect(logout.status).toBe(204);
    expectError(await me(again.body.token), 401);
    // Sessions opened from the revoked device end with it.
    expectError(await me(sibling.body.token), 401);
    expectError(
      await call('POST', '/auth/device-login', {
        json: { deviceToken: sibling.body.deviceToken, deviceName: 'x' },
      }),
      401,
    );
  });

  it('do not outlive the session lifetime of their sessions', async () => {
    const session = await signIn(accounts.member);
    await advanceClock(24 * 60 * 60 + 1);
    expectError(await me(session.token), 401, 'Sessione scaduta o non valida. Accedi di nuovo.');
  });
});

describe('password reset', () => {
  async function resetLink(email: string): Promise<string> {
    const forgot = await call('POST', '/auth/password/forgot', { json: { email: ` ${email} ` } });
    expect(forgot.status).toBe(204);
    const [mail] = await outbox(email);
    const token = new URL(mail?.link ?? '', 'http://x').searchParams.get('token');
    if (token === null) throw new Error('no reset link');
    return token;
  }

  async function reset(token: string, newPassword: string) {
    return call('POST', '/auth/password/reset', { json: { token, newPassword } });
  }

  it('answers the same for unknown addresses and mails nothing', async () => {
    const forgot = await call('POST', '/auth/password/forgot', {
      json: { email: 'ghost@mirtel.test' },
    });
    expect(forgot.status).toBe(204);
    expect(await outbox('ghost@mirtel.test')).toEqual([]);
  });

  it('uses a single-use link that revokes every session and device', async () => {
    const remembered = await signIn(accounts.owner, true);
    const other = await signIn(accounts.owner);
    const token = await resetLink(accounts.owner);

    expectError(
      await reset(token, 'short'),
      422,
      'La nuova password deve contenere almeno 8 caratteri.',
    );
    expect((await reset(token, 'nuova-password-1')).status).toBe(204);
    expectError(
      await reset(token, 'nuova-password-2'),
      422,
      'Il link di reset non è valido o è scaduto.',
    );

    expectError(await me(remembered.token), 401);
    expectError(await me(other.token), 401);
    expectError(
      await call('POST', '/auth/device-login', {
        json: { deviceToken: remembered.deviceToken, deviceName: 'x' },
      }),
      401,
    );
    expectError((await startAndPassword(accounts.owner)).reply, 422);
    expect((await startAndPassword(accounts.owner, 'nuova-password-1')).reply.status).toBe(200);

    // A link expires after 30 minutes.
    const late = await resetLink(accounts.owner);
    await advanceClock(30 * 60 + 1);
    expectError(await reset(late, demoPassword), 422);

    // Put the demo password back for the other test files.
    expect((await reset(await resetLink(accounts.owner), demoPassword)).status).toBe(204);
    expect((await startAndPassword(accounts.owner)).reply.status).toBe(200);
  });
});
