import { ApiError, type SessionTokenStore } from '../api';
import type { DeviceTokenStore } from './deviceTokenStore';
import type { Session, SignedInUser } from './types';

export const SIGNED_OUT_KEY = 'mirtel.signedOut';

export interface StartupDependencies {
  devices: DeviceTokenStore;
  tokens: SessionTokenStore;
  /** True after an explicit sign-out (the stored flag is "1"). */
  signedOut: () => boolean;
  me: () => Promise<SignedInUser>;
  deviceLogin: (deviceToken: string) => Promise<Session>;
}

export interface StartupResult {
  user: SignedInUser | null;
  deviceRemembered: boolean;
}

/**
 * Restores the session once at start: the stored session token checked with
 * `/me`, else a silent device login that rotates the device token. An explicit
 * sign-out is honoured: no silent sign-in follows it.
 */
export async function restoreSession(deps: StartupDependencies): Promise<StartupResult> {
  const deviceToken = await deps.devices.load();
  if (deps.signedOut()) {
    deps.tokens.clear();
    return { user: null, deviceRemembered: deviceToken !== null };
  }

  let user: SignedInUser | null = null;
  if (deps.tokens.get()) {
    try {
      user = await deps.me();
    } catch (error) {
      // Only the server's refusal ends the session; an unreachable server keeps it.
      if (error instanceof ApiError && error.status === 401) deps.tokens.clear();
    }
  }
  if (user || deviceToken === null) return { user, deviceRemembered: deviceToken !== null };

  try {
    const session = await deps.deviceLogin(deviceToken);
    deps.tokens.set(session.token);
    if (session.deviceToken) deps.devices.save(session.deviceToken);
    return { user: session.user, deviceRemembered: true };
  } catch (error) {
    // Only a refusal by the server makes the token worthless; a start without network
    // (or a failing server) keeps it, so the device is not forgotten over an outage.
    if (!isRefusal(error)) return { user: null, deviceRemembered: true };
    deps.devices.clear();
    return { user: null, deviceRemembered: false };
  }
}

function isRefusal(error: unknown): boolean {
  return error instanceof ApiError && error.status >= 400 && error.status < 500;
}
