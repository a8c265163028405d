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

/** Signs in through the API with the development code, as the sign-in screen would. */
export function signInThroughApi(
  request: APIRequestContext,
  email: string,
  password = DEMO_PASSWORD,
): Promise<ApiSession> {
  return apiOf(request).signIn(email, { password, deviceName: 'Playwright · Linux' });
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
