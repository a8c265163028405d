import { createContext, useContext } from 'react';
import type { LogoutOptions, Session, SignedInUser } from './types';

export interface AuthState {
  user: SignedInUser | null;
  /** False until the start-up sequence has finished. */
  ready: boolean;
  /** True while a device token is held. */
  deviceRemembered: boolean;
}

export interface AuthContextValue extends AuthState {
  completeLogin: (session: Session) => void;
  refreshUser: () => Promise<SignedInUser | undefined>;
  logout: (options?: LogoutOptions) => Promise<void>;
}

export const AuthContext = createContext<AuthContextValue | null>(null);

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used within AuthProvider');
  return value;
}
