import { readStored, removeStored, writeStored } from '../storage';

export const SESSION_TOKEN_KEY = 'mirtel.token';

export interface SessionTokenStore {
  get: () => string | null;
  set: (token: string) => void;
  clear: () => void;
}

/**
 * The session token, cached in memory and kept in storage so a reload stays
 * signed in. Reads prefer the cache; a stored value found on a read is cached.
 */
export function createSessionTokenStore(key = SESSION_TOKEN_KEY): SessionTokenStore {
  let cached: string | null = null;
  return {
    get() {
      if (cached !== null) return cached;
      const stored = readStored(key);
      if (stored !== null && stored !== '') cached = stored;
      return cached;
    },
    set(token) {
      cached = token;
      writeStored(key, token);
    },
    clear() {
      cached = null;
      removeStored(key);
    },
  };
}

export const sessionToken: SessionTokenStore = createSessionTokenStore();
