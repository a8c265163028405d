import { act, render, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ApiError, createSessionTokenStore, UNAUTHORIZED_EVENT } from '../api';
import { useAuth, type AuthContextValue } from './authContext';
import { AuthProvider } from './AuthProvider';
import { AuthService } from './authService';
import { createDeviceTokenStore, DEVICE_TOKEN_KEY } from './deviceTokenStore';
import { SIGNED_OUT_KEY } from './startup';

const user = { id: 'u1', displayName: 'A', email: 'a@x.test', isSystemAdmin: false, role: null };

/** Renders the holder with a scripted service and hands back its live value. */
async function mountAuth(service: Partial<AuthService> = {}) {
  const current: { value: AuthContextValue | null } = { value: null };
  function Probe() {
    current.value = useAuth();
    return null;
  }
  const fake = Object.assign(new AuthService(), {
    me: vi.fn(() => Promise.reject(new ApiError('no', 401))),
    logout: vi.fn(() => Promise.resolve()),
    ...service,
  });
  render(
    <AuthProvider
      service={fake}
      devices={createDeviceTokenStore()}
      tokens={createSessionTokenStore()}
    >
      <Probe />
    </AuthProvider>,
  );
  await waitFor(() => {
    expect(current.value?.ready).toBe(true);
  });
  return { auth: () => current.value as AuthContextValue };
}

describe('AuthProvider', () => {
  it.each([
    [{ token: 's', user, deviceToken: 'd-new' }, 'd-new', true],
    [{ token: 's', user }, null, false],
  ])('completeLogin(%o) leaves the device token %s', async (session, device, remembered) => {
    localStorage.setItem(DEVICE_TOKEN_KEY, 'd-old');
    localStorage.setItem(SIGNED_OUT_KEY, '1');
    const { auth } = await mountAuth();
    act(() => {
      auth().completeLogin(session);
    });
    expect(auth().user).toEqual(user);
    expect(auth().deviceRemembered).toBe(remembered);
    expect(localStorage.getItem(DEVICE_TOKEN_KEY)).toBe(device);
    expect(localStorage.getItem(SIGNED_OUT_KEY)).toBeNull();
    expect(localStorage.getItem('mirtel.token')).toBe('s');
  });

  it.each([
    [false, 'd1', true],
    [true, null, false],
  ])('logout forgetting the device %s keeps %s', async (forgetDevice, device, remembered) => {
    localStorage.setItem('mirtel.token', 's1');
    localStorage.setItem(DEVICE_TOKEN_KEY, 'd1');
    const logout = vi.fn(() => Promise.reject(new TypeError('Failed to fetch')));
    const { auth } = await mountAuth({ me: vi.fn(() => Promise.resolve(user)), logout });
    expect(auth().user).toEqual(user);
    await act(() => auth().logout({ forgetDevice }));
    expect(logout).toHaveBeenCalledWith(forgetDevice);
    expect(auth().user).toBeNull();
    expect(auth().deviceRemembered).toBe(remembered);
    expect(localStorage.getItem(DEVICE_TOKEN_KEY)).toBe(device);
    expect(localStorage.getItem(SIGNED_OUT_KEY)).toBe('1');
    expect(localStorage.getItem('mirtel.token')).toBeNull();
  });

  it('drops the user when any request answers 401', async () => {
    localStorage.setItem('mirtel.token', 's1');
    const { auth } = await mountAuth({ me: vi.fn(() => Promise.resolve(user)) });
    act(() => {
      window.dispatchEvent(new Event(UNAUTHORIZED_EVENT));
    });
    expect(auth().user).toBeNull();
  });

  it('refreshUser keeps the user when /me fails', async () => {
    localStorage.setItem('mirtel.token', 's1');
    const me = vi.fn(() => Promise.resolve(user));
    const { auth } = await mountAuth({ me });
    me.mockRejectedValueOnce(new TypeError('Failed to fetch'));
    await act(async () => {
      expect(await auth().refreshUser()).toBeUndefined();
    });
    expect(auth().user).toEqual(user);
  });
});
