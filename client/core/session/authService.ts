import { apiClient, type ApiClient } from '../api';
import type { Session, SignedInUser } from './types';
import { isRecord } from '../data';

function optionalText(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

/** A malformed sign-in answer: treated like any other failure of the step. */
export class UnexpectedAnswerError extends Error {
  override readonly name = 'UnexpectedAnswerError';
  constructor() {
    super('Risposta del server non valida.');
  }
}

export function parseUser(body: unknown): SignedInUser {
  if (!isRecord(body)) throw new UnexpectedAnswerError();
  const id = typeof body.id === 'number' ? String(body.id) : body.id;
  if (typeof id !== 'string' || id === '') throw new UnexpectedAnswerError();
  return {
    id,
    displayName: typeof body.displayName === 'string' ? body.displayName : '',
    email: typeof body.email === 'string' ? body.email : '',
    isSystemAdmin: body.isSystemAdmin === true,
    role: typeof body.role === 'string' ? body.role : null,
  };
}

export function parseSession(body: unknown): Session {
  if (!isRecord(body) || typeof body.token !== 'string' || body.token === '')
    throw new UnexpectedAnswerError();
  const session: Session = { token: body.token, user: parseUser(body.user) };
  const deviceToken = optionalText(body.deviceToken);
  if (deviceToken) session.deviceToken = deviceToken;
  return session;
}

export interface LoginChallenge {
  challengeId: string;
  maskedEmail: string;
}

/** The password step either signs in at once (known device) or asks for the e-mailed code. */
export type PasswordOutcome =
  | { kind: 'session'; session: Session }
  | { kind: 'code'; maskedEmail: string | undefined; devCode: string | undefined };

/** The sign-in and session calls of the ERP server. */
export class AuthService {
  constructor(private readonly api: ApiClient = apiClient) {}

  async me(): Promise<SignedInUser> {
    return parseUser(await this.api.get('/me'));
  }

  async deviceLogin(deviceToken: string, deviceName: string): Promise<Session> {
    return parseSession(await this.api.post('/auth/device-login', { deviceToken, deviceName }));
  }

  async start(email: string): Promise<LoginChallenge> {
    const body = await this.api.post('/auth/login/start', { email: email.trim(), area: 'erp' });
    if (!isRecord(body) || typeof body.challengeId !== 'string' || body.challengeId === '')
      throw new UnexpectedAnswerError();
    return {
      challengeId: body.challengeId,
      maskedEmail: typeof body.maskedEmail === 'string' ? body.maskedEmail : '',
    };
  }

  async password(
    challengeId: string,
    password: string,
    deviceToken: string | null,
    deviceName: string,
  ): Promise<PasswordOutcome> {
    const body = await this.api.post('/auth/login/password', {
      challengeId,
      password,
      deviceToken,
      deviceName,
    });
    if (!isRecord(body)) throw new UnexpectedAnswerError();
    if (body.session !== undefined && body.session !== null)
      return { kind: 'session', session: parseSession(body.session) };
    return {
      kind: 'code',
      maskedEmail: optionalText(body.maskedEmail),
      devCode: optionalText(body.devCode),
    };
  }

  async verify(
    challengeId: string,
    code: string,
    rememberDevice: boolean,
    deviceName: string,
  ): Promise<Session> {
    return parseSession(
      await this.api.post('/auth/login/verify', {
        challengeId,
        code: code.trim(),
        rememberDevice,
        deviceName,
      }),
    );
  }

  async resend(challengeId: string): Promise<string | undefined> {
    const body = await this.api.post('/auth/login/resend', { challengeId });
    return isRecord(body) ? optionalText(body.devCode) : undefined;
  }

  async logout(revokeDevice: boolean): Promise<void> {
    await this.api.post('/auth/logout', { revokeDevice });
  }

  async forgotPassword(email: string): Promise<void> {
    await this.api.post('/auth/password/forgot', { email: email.trim() });
  }

  async resetPassword(token: string, newPassword: string): Promise<void> {
    await this.api.post('/auth/password/reset', { token, newPassword });
  }
}

export const authService = new AuthService();
