import { expect, type APIRequestContext } from '@playwright/test';

export const DEMO_PASSWORD = 'mirtel-demo';

export interface ApiSession {
  token: string;
  user: { id: string; displayName: string; email: string };
  deviceToken?: string;
}

export interface OutboxMail {
  id: number;
  to: string;
  subject: string;
  text: string;
  code: string | null;
  link: string | null;
  createdAt: string;
}

async function postJson<T>(
  request: APIRequestContext,
  path: string,
  data: unknown,
  token?: string,
): Promise<T> {
  const response = await request.post(`/api/v1${path}`, {
    data,
    headers: token ? { Authorization: `Bearer ${token}` } : {},
  });
  expect(response.ok(), `${path} answered ${String(response.status())}`).toBe(true);
  return (await response.json()) as T;
}

/** Signs in through the API with the development code, as the sign-in screen would. */
export async function signInThroughApi(
  request: APIRequestContext,
  email: string,
  password = DEMO_PASSWORD,
): Promise<ApiSession> {
  const { challengeId } = await postJson<{ challengeId: string }>(request, '/auth/login/start', {
    email,
    area: 'erp',
  });
  const answer = await postJson<{ devCode?: string; session?: ApiSession }>(
    request,
    '/auth/login/password',
    { challengeId, password, deviceToken: null, deviceName: 'Playwright · Linux' },
  );
  if (answer.session) return answer.session;
  return postJson<ApiSession>(request, '/auth/login/verify', {
    challengeId,
    code: answer.devCode,
    rememberDevice: false,
    deviceName: 'Playwright · Linux',
  });
}

/** The development mail sink, newest last, for one recipient. */
export async function outboxFor(request: APIRequestContext, to: string): Promise<OutboxMail[]> {
  const response = await request.get(`/api/v1/dev/outbox?to=${encodeURIComponent(to)}`);
  expect(response.ok()).toBe(true);
  return (await response.json()) as OutboxMail[];
}

export async function companiesOf(
  request: APIRequestContext,
  token: string,
): Promise<{ id: string; name: string }[]> {
  const response = await request.get('/api/v1/companies', {
    headers: { Authorization: `Bearer ${token}` },
  });
  expect(response.ok()).toBe(true);
  return (await response.json()) as { id: string; name: string }[];
}

/** Has the server emit a realtime event, as a change elsewhere would. */
export async function emitEvent(
  request: APIRequestContext,
  token: string,
  event: { kind: string; companyId: string; recipientUserId?: string },
): Promise<void> {
  await postJson(request, '/dev/events', event, token);
}
