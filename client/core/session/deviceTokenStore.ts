import { invokeShell, isInsideShell } from '../api';
import { readStored, removeStored, writeStored } from '../storage';

export const DEVICE_TOKEN_KEY = 'mirtel.device';

export interface DeviceTokenStore {
  /** The remembered token: cache, then web storage, then (in the shell) the shell's file. */
  load: () => Promise<string | null>;
  save: (token: string) => void;
  clear: () => void;
}

export interface DeviceTokenEnvironment {
  read: (key: string) => string | null;
  write: (key: string, value: string) => void;
  remove: (key: string) => void;
  insideShell: () => boolean;
  invoke: (command: string, args: Record<string, unknown>) => Promise<unknown>;
}

const browserEnvironment: DeviceTokenEnvironment = {
  read: readStored,
  write: writeStored,
  remove: removeStored,
  insideShell: isInsideShell,
  invoke: invokeShell,
};

/**
 * The remembered device token, kept in web storage and, inside the desktop shell,
 * also in the shell's file, which outlives a wiped web-view profile. Failures of the
 * shell's commands are ignored: the token then simply is not remembered there.
 */
export function createDeviceTokenStore(
  env: DeviceTokenEnvironment = browserEnvironment,
): DeviceTokenStore {
  let cached: string | null = null;

  const sendToShell = (token: string | null) => {
    if (!env.insideShell()) return;
    try {
      env.invoke('save_device_token', { token }).catch(() => undefined);
    } catch {
      // The bridge refused synchronously; the file copy is simply not updated.
    }
  };

  return {
    async load() {
      const stored = cached ?? env.read(DEVICE_TOKEN_KEY);
      if (stored) {
        cached = stored;
        // Keep the shell's file current with the token this profile holds.
        sendToShell(stored);
        return stored;
      }
      if (!env.insideShell()) return null;
      let answer: unknown;
      try {
        answer = await env.invoke('load_device_token', {});
      } catch {
        return null;
      }
      if (typeof answer !== 'string' || answer === '') return null;
      cached = answer;
      env.write(DEVICE_TOKEN_KEY, answer);
      return answer;
    },
    save(token) {
      cached = token;
      env.write(DEVICE_TOKEN_KEY, token);
      sendToShell(token);
    },
    clear() {
      cached = null;
      env.remove(DEVICE_TOKEN_KEY);
      sendToShell(null);
    },
  };
}

export const deviceTokenStore: DeviceTokenStore = createDeviceTokenStore();
