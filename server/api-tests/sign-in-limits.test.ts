import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { accounts, demoPassword } from './support/api';
import { startServer, type RunningServer } from './support/server-process';

// Failures counted per account and per address outlive the sign-in attempt
// they happen in, so these tests run on a server of their own: the counts of
// the shared server stay clean for the other files.
let server: RunningServer;

beforeAll(async () => {
  server = await startServer(['--dev', '--demo']);
});
afterAll(async () => {
  await server.stop();
});

interface Answer {
  status: number;
  body: { message?: string; challengeId?: string; devCode?: string; token?: string };
  retryAfter: string | null;
}

async function post(path: string, json: unknown): Promise<Answer> {
  const response = await fetch(`${server.url}/api/v1${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(json),
  });
  const text = await response.text();
  return {
    status: response.status,
    body: text === '' ? {} : (JSON.parse(text) as Answer['body']),
    retryAfter: response.headers.get('retry-after'),
  };
}

async function start(email: string): Promise<string> {
  const started = await post('/auth/login/start', { email, area: 'erp' });
  expect(started.status, started.body.message).toBe(200);
  return started.body.challengeId ?? '';
}

const password = (challengeId: string, value: string) =>
  post('/auth/login/password', { challengeId, password: value, deviceName: 'x' });
const verify = (challengeId: string, code: string | undefined) =>
  post('/auth/login/verify', { challengeId, code, rememberDevice: false, deviceName: 'x' });
const advanceClock = (seconds: number) => post('/dev/clock', { advanceSeconds: seconds });

async function mailsTo(email: string): Promise<number> {
  const response = await fetch(`${server.url}/api/v1/dev/outbox?to=${encodeURIComponent(email)}`);
  return ((await response.json()) as unknown[]).length;
}

function wrongCode(right: string | undefined): string {
  return right === '000000' ? '111111' : '000000';
}

describe('guessing the e-mailed code', () => {
  it('ends in 429 within the cap, and the right code then fails too', async () => {
    const challengeId = await start(accounts.manager);
    const first = await password(challengeId, demoPassword);
    expect(first.status).toBe(200);
    const code = first.body.devCode;
    const mails = await mailsTo(accounts.manager);

    // Each row: what the guesser tries next, and the answer it must get.
    type Step = [string, () => Promise<Answer>, number];
    const steps: Step[] = [
      ['password again for a new code', () => password(challengeId, demoPassword), 409],
      ['resend inside the cool-down', () => post('/auth/login/resend', { challengeId }), 429],
      ...Array.from({ length: 5 }, (_, i): Step => [
        `wrong code ${String(i + 1)}`,
        () => verify(challengeId, wrongCode(code)),
        422,
      ]),
      ['sixth wrong code', () => verify(challengeId, wrongCode(code)), 429],
      ['password again after the cap', () => password(challengeId, demoPassword), 409],
      ['the right code', () => verify(challengeId, code), 429],
    ];
    for (const [step, attempt, status] of steps) {
      expect((await attempt()).status, step).toBe(status);
    }
    expect(await mailsTo(accounts.manager)).toBe(mails);

    // A new code after the cool-down is no new set of guesses.
    expect((await advanceClock(31)).status).toBe(200);
    const resent = await post('/auth/login/resend', { challengeId });
    expect(resent.status).toBe(200);
    expect((await verify(challengeId, resent.body.devCode)).status).toBe(429);
  });
});

/**
 * Wrong passwords for one address, each on a new sign-in. Every wait the server asks for is
 * let pass on its clock, until it refuses outright. Answers the last sign-in and the waits.
 */
// Failures of one account within the window after which it is refused outright.
const accountCap = 25;

async function guessWrongPasswords(email: string, attempts = 30) {
  let failures = 0;
  let refusals = 0;
  let challengeId = '';
  const waits: number[] = [];
  let final: Answer | undefined;
  for (let i = 0; i < attempts; i += 1) {
    challengeId = await start(email);
    let answer = await password(challengeId, 'not-the-password');
    while (answer.status === 429 && failures < accountCap) {
      expect(answer.body.message).toMatch(/^Troppi tentativi non riusciti: riprova tra \d+ \S+\.$/);
      waits.push(Number(answer.retryAfter));
      expect((await advanceClock(Number(answer.retryAfter))).status).toBe(200);
      answer = await password(challengeId, 'not-the-password');
    }
    if (answer.status === 422) failures += 1;
    else refusals += 1;
    final = answer;
  }
  return { failures, refusals, waits, challengeId, final };
}

const window = 15 * 60;
// Some forty sign-ins with argon2 checks each, on a machine that may be busy.
const guessingTime = 90_000;

describe('guessing passwords over new sign-ins', () => {
  it.each([
    ['a known account', accounts.admin, 200],
    ['an unknown address, counted the same', 'nobody-here@mirtel.test', 422],
  ])(
    'is held back for %s until the window passes',
    async (_, email, rightAfterwards) => {
      const { failures, refusals, waits, challengeId, final } = await guessWrongPasswords(email);
      expect([failures, refusals]).toEqual([accountCap, 30 - accountCap]);
      expect(final?.status).toBe(429);
      // Growing waits, doubling from a second up to two minutes.
      expect(waits.length).toBeGreaterThanOrEqual(5);
      expect(Math.max(...waits)).toBeLessThanOrEqual(120);
      expect(waits).toEqual([...waits].sort((x, y) => x - y));

      // The right password is refused too, until the first failures leave the window.
      const refused = await password(challengeId, demoPassword);
      expect(refused.status).toBe(429);
      expect(refused.body.message).toMatch(/riprova tra \d+ minuti\.$/);
      expect((await advanceClock(Number(refused.retryAfter))).status).toBe(200);
      expect((await password(challengeId, demoPassword)).status).toBe(rightAfterwards);
      expect((await advanceClock(window)).status).toBe(200);
    },
    guessingTime,
  );

  it(
    'holds back the code step of the same account too',
    async () => {
      const pending = await start(accounts.owner);
      const { devCode } = (await password(pending, demoPassword)).body;
      // 25 sign-ins: with the pending one, within the 30 an account may start in the window.
      await guessWrongPasswords(accounts.owner, 25);
      expect((await verify(pending, devCode)).status).toBe(429);
      expect((await advanceClock(window)).status).toBe(200);
    },
    guessingTime,
  );
});

describe('a password reset', () => {
  async function resetLink(email: string): Promise<string> {
    expect((await post('/auth/password/forgot', { email })).status).toBe(204);
    const response = await fetch(`${server.url}/api/v1/dev/outbox?to=${encodeURIComponent(email)}`);
    const [mail] = (await response.json()) as { link: string | null }[];
    return new URL(mail?.link ?? '', 'http://x').searchParams.get('token') ?? '';
  }

  it.each([
    ['after the password, with a code on its way', true],
    ['before the password', false],
  ])('ends a sign-in in progress: %s', async (_, passwordGiven) => {
    const email = accounts.member;
    const challengeId = await start(email);
    const code = passwordGiven
      ? (await password(challengeId, demoPassword)).body.devCode
      : undefined;

    const token = await resetLink(email);
    expect((await post('/auth/password/reset', { token, newPassword: demoPassword })).status).toBe(
      204,
    );
    const expired = 'L’accesso è scaduto: ricomincia inserendo l’email.';
    const after = passwordGiven
      ? await verify(challengeId, code)
      : await password(challengeId, demoPassword);
    expect(after.status).toBe(422);
    expect(after.body.message).toBe(expired);
  });

  it('mails at most five links an hour-quarter per address, known or not', async () => {
    for (const email of ['caller@mirtel.test', accounts.platform]) {
      const statuses: number[] = [];
      for (let i = 0; i < 6; i += 1)
        statuses.push((await post('/auth/password/forgot', { email })).status);
      expect(statuses, email).toEqual([204, 204, 204, 204, 204, 429]);
    }
    expect(await mailsTo(accounts.platform)).toBe(5);
  });
});
