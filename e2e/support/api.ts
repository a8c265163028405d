import type { APIRequestContext } from '@playwright/test';

import {
  apiClient,
  demoPassword,
  type ApiClient,
  type OutboxMail,
  type RealtimeEventInput,
  type Session,
} from '../../testing/api';
import { playwrightTransport } from '../../testing/api/playwright';

export const DEMO_PASSWORD = demoPassword;
export type ApiSession = Session;
export type { OutboxMail };

/** The API calls of the shared test helpers, through the test's request context. */
export function apiOf(request: APIRequestContext): ApiClient {
  return apiClient(playwrightTransport(request));
}

/** The server counts an account's sign-ins over this window (seconds). */
const signInWindowSeconds = 15 * 60;

/**
 * Signs in through the API with the development code, as the sign-in screen would. The tests
 * run one after another against one server and most of them sign in as the same demo account:
 * when the server holds that account back for too many sign-ins, the development clock moves
 * past the counting window and the sign-in is tried once more.
 */
export async function signInThroughApi(
  request: APIRequestContext,
  email: string,
  password = DEMO_PASSWORD,
): Promise<ApiSession> {
  const api = apiOf(request);
  const options = { password, deviceName: 'Playwright · Linux' };
  try {
    return await api.signIn(email, options);
  } catch (error) {
    if (!(error instanceof Error) || !error.message.includes('/auth/login/start answered 429')) {
      throw error;
    }
    await api.advanceClock(signInWindowSeconds + 1);
    return api.signIn(email, options);
  }
}

/** The development mail sink, newest first, for one recipient. */
export function outboxFor(request: APIRequestContext, to: string): Promise<OutboxMail[]> {
  return apiOf(request).outbox(to);
}

export function companiesOf(
  request: APIRequestContext,
  token: string,
): Promise<{ id: string; name: string }[]> {
  return apiOf(request).companiesOf(token);
}

/** Has the server emit a realtime event, as a change elsewhere would. */
export function emitEvent(
  request: APIRequestContext,
  token: string,
  event: RealtimeEventInput,
): Promise<void> {
  return apiOf(request).emitEvent(token, event);
}
