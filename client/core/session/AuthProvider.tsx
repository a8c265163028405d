import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { sessionToken, UNAUTHORIZED_EVENT, type SessionTokenStore } from '../api';
import { readStored, removeStored, writeStored } from '../storage';
import { AuthContext, type AuthContextValue, type AuthState } from './authContext';
import { authService as defaultService, type AuthService } from './authService';
import { currentDeviceLabel } from './deviceLabel';
import { deviceTokenStore, type DeviceTokenStore } from './deviceTokenStore';
import { restoreSession, SIGNED_OUT_KEY } from './startup';
import type { LogoutOptions, Session } from './types';

interface AuthProviderProps {
  children: ReactNode;
  service?: AuthService;
  devices?: DeviceTokenStore;
  tokens?: SessionTokenStore;
}

/**
 * Owns the signed-in user: restores the session at start, installs new sessions,
 * re-reads the user and signs out. A 401 anywhere drops the user, which brings
 * the protected part of the application back to the sign-in screen.
 */
export function AuthProvider({
  children,
  service = defaultService,
  devices = deviceTokenStore,
  tokens = sessionToken,
}: AuthProviderProps) {
  const [state, setState] = useState<AuthState>({
    user: null,
    ready: false,
    deviceRemembered: false,
  });
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void restoreSession({
      devices,
      tokens,
      signedOut: () => readStored(SIGNED_OUT_KEY) === '1',
      me: () => service.me(),
      deviceLogin: (token) => service.deviceLogin(token, currentDeviceLabel()),
    }).then((result) => {
      setState({ ...result, ready: true });
    });
  }, [devices, service, tokens]);

  useEffect(() => {
    const dropUser = () => {
      setState((current) => (current.user ? { ...current, user: null } : current));
    };
    window.addEventListener(UNAUTHORIZED_EVENT, dropUser);
    return () => {
      window.removeEventListener(UNAUTHORIZED_EVENT, dropUser);
    };
  }, []);

  const completeLogin = useCallback(
    (session: Session) => {
      tokens.set(session.token);
      removeStored(SIGNED_OUT_KEY);
      if (session.deviceToken) devices.save(session.deviceToken);
      else devices.clear();
      setState((current) => ({
        ...current,
        user: session.user,
        deviceRemembered: Boolean(session.deviceToken),
      }));
    },
    [devices, tokens],
  );

  const refreshUser = useCallback(async () => {
    try {
      const user = await service.me();
      setState((current) => ({ ...current, user }));
      return user;
    } catch {
      return undefined;
    }
  }, [service]);

  const logout = useCallback(
    async ({ forgetDevice = false }: LogoutOptions = {}) => {
      try {
        await service.logout(forgetDevice);
      } catch {
        // Signing out locally must not depend on the server answering.
      }
      tokens.clear();
      writeStored(SIGNED_OUT_KEY, '1');
      if (forgetDevice) devices.clear();
      setState((current) => ({
        ...current,
        user: null,
        deviceRemembered: forgetDevice ? false : current.deviceRemembered,
      }));
    },
    [devices, service, tokens],
  );

  const value = useMemo<AuthContextValue>(
    () => ({ ...state, completeLogin, refreshUser, logout }),
    [state, completeLogin, refreshUser, logout],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}
