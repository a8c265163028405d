import { expect, inject } from 'vitest';

import { apiClient, demoPassword, fetchTransport, type PasswordStep } from '../../../testing/api';
import type { Session } from '../../../testing/api';

export * from '../../../testing/api';

export const baseUrl = inject('baseUrl');

export const api = apiClient(fetchTransport(baseUrl));
export const { call, companiesOf, companyNamed, advanceClock, outbox } = api;

/** Steps one and two of the sign-in. */
export function startAndPassword(
  email: string,
  password = demoPassword,
  deviceToken: string | null = null,
): Promise<PasswordStep> {
  return api.startAndPassword(email, { password, deviceToken });
}

/** The whole sign-in with the e-mailed code; with rememberDevice the session has a deviceToken. */
export function signIn(email: string, rememberDevice = false): Promise<Session> {
  return api.signIn(email, { rememberDevice });
}

/** Asserts an error answer: the status and a body that is exactly one Italian message. */
export function expectError(
  reply: { status: number; body: unknown },
  status: number,
  message?: string,
): void {
  expect(reply.status).toBe(status);
  expect(Object.keys(reply.body as object)).toEqual(['message']);
  if (message !== undefined) expect(reply.body).toEqual({ message });
}
