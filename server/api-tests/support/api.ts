import { expect, inject } from 'vitest';

export const baseUrl = inject('baseUrl');

export const demoPassword = 'mirtel-demo';
export const accounts = {
  platform: 'platform@mirtel.test',
  owner: 'owner@mirtel.test',
  admin: 'admin@mirtel.test',
  manager: 'manager@mirtel.test',
  member: 'member@mirtel.test',
} as const;

export interface User {
  id: string;
  displayName: string;
  email: string;
  isSystemAdmin: boolean;
  role: string | null;
}

export interface Session {
  token: string;
  user: User;
  deviceToken?: string;
}

export interface Company {
  id: string;
  name: string;
  currency: string;
  isPlatformOwner: boolean;
  membershipRole: string;
}

export interface Reply<T = unknown> {
  status: number;
  body: T;
  headers: Headers;
}

export interface CallOptions {
  token?: string;
  /** Serialised as JSON. */
  json?: unknown;
  /** Sent as is, with a JSON content type. */
  raw?: string;
  headers?: Record<string, string>;
}

/** One request to the API under /api/v1; the answer body is decoded JSON, text, or null. */
export async function call<T = unknown>(
  method: string,
  path: string,
  options: CallOptions = {},
): Promise<Reply<T>> {
  const headers: Record<string, string> = { Accept: 'application/json', ...options.headers };
  let body: string | undefined;
  if (options.json !== undefined || options.raw !== undefined) {
    headers['Content-Type'] = 'application/json';
    body = options.raw ?? JSON.stringify(options.json);
  }
  if (options.token !== undefined) headers.Authorization = `Bearer ${options.token}`;
  const response = await fetch(`${baseUrl}/api/v1${path}`, { method, headers, body });
  const text = await response.text();
  let decoded: unknown = null;
  if (text !== '') {
    decoded = response.headers.get('content-type')?.includes('application/json')
      ? (JSON.parse(text) as unknown)
      : text;
  }
  return { status: response.status, body: decoded as T, headers: response.headers };
}

/** Asserts an error answer: the status and a body that is exactly one Italian message. */
export function expectError(reply: Reply, status: number, message?: string): void {
  expect(reply.status).toBe(status);
  expect(Object.keys(reply.body as object)).toEqual(['message']);
  if (message !== undefined) expect(reply.body).toEqual({ message });
}

export interface PasswordStep {
  challengeId: string;
  reply: Reply<{ session?: Session; maskedEmail?: string; devCode?: string }>;
}

/** Steps one and two of the sign-in. */
export async function startAndPassword(
  email: string,
  password = demoPassword,
  deviceToken: string | null = null,
): Promise<PasswordStep> {
  const start = await call<{ challengeId: string; maskedEmail: string }>(
    'POST',
    '/auth/login/start',
    { json: { email, area: 'erp' } },
  );
  expect(start.status).toBe(200);
  const reply = await call<PasswordStep['reply']['body']>('POST', '/auth/login/password', {
    json: {
      challengeId: start.body.challengeId,
      password,
      deviceToken,
      deviceName: 'Chrome · Linux',
    },
  });
  return { challengeId: start.body.challengeId, reply };
}

/** The whole sign-in with the e-mailed code; with rememberDevice the session has a deviceToken. */
export async function signIn(email: string, rememberDevice = false): Promise<Session> {
  const { challengeId, reply } = await startAndPassword(email);
  expect(reply.status).toBe(200);
  const verify = await call<Session>('POST', '/auth/login/verify', {
    json: { challengeId, code: reply.body.devCode, rememberDevice, deviceName: 'Chrome · Linux' },
  });
  expect(verify.status).toBe(200);
  return verify.body;
}

export async function companiesOf(token: string): Promise<Company[]> {
  const reply = await call<Company[]>('GET', '/companies', { token });
  expect(reply.status).toBe(200);
  return reply.body;
}

export async function companyNamed(token: string, name: string): Promise<Company> {
  const company = (await companiesOf(token)).find((candidate) => candidate.name === name);
  if (company === undefined) throw new Error(`no company named ${name}`);
  return company;
}

/** Moves the server's clock forward (development mode only). */
export async function advanceClock(seconds: number): Promise<void> {
  const reply = await call('POST', '/dev/clock', { json: { advanceSeconds: seconds } });
  expect(reply.status).toBe(200);
}

export interface OutboxMail {
  to: string;
  subject: string;
  code: string | null;
  link: string | null;
}

export async function outbox(to: string): Promise<OutboxMail[]> {
  const reply = await call<OutboxMail[]>('GET', `/dev/outbox?to=${encodeURIComponent(to)}`);
  expect(reply.status).toBe(200);
  return reply.body;
}
