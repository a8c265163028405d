import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInApp, testAuth } from '../../../test/harness';
import { ApiError } from '../../api';
import { authService } from '../authService';
import { codeDigits, SignInPage } from './SignInPage';

const alice = {
  id: 'u1',
  displayName: 'Alice',
  email: 'alice@example.test',
  isSystemAdmin: false,
  role: null,
};

function startSignIn() {
  const auth = testAuth({ user: null });
  renderInApp(<SignInPage />, { path: '/login', auth });
  return auth;
}

/** Goes through the e-mail and password steps to the code step. */
async function reachCodeStep(user: ReturnType<typeof userEvent.setup>) {
  vi.spyOn(authService, 'start').mockResolvedValue({
    challengeId: 'ch1',
    maskedEmail: 'a***@example.test',
  });
  vi.spyOn(authService, 'password').mockResolvedValue({
    kind: 'code',
    maskedEmail: 'a***@example.test',
    devCode: '424242',
  });
  await user.type(screen.getByLabelText('Email'), 'alice@example.test');
  await user.click(screen.getByRole('button', { name: 'Continua' }));
  await user.type(await screen.findByLabelText('Password'), 'mirtel-demo');
  await user.click(screen.getByRole('button', { name: 'Avanti' }));
  await screen.findByLabelText('Codice di verifica');
}

/** Lets whole seconds pass, one tick at a time: each tick schedules the next. */
function passSeconds(n: number) {
  for (let i = 0; i < n; i++) {
    act(() => {
      vi.advanceTimersByTime(1000);
    });
  }
}

afterEach(() => {
  vi.useRealTimers();
});

describe('SignInPage', () => {
  it.each([
    ['12-ab 3 4x5', '12345'],
    ['1234567', '123456'],
    [' 9 8 7 6 5 4 3', '987654'],
    ['abc', ''],
  ])('the code field turns %j into %j', (typed, kept) => {
    expect(codeDigits(typed)).toBe(kept);
  });

  it.each([
    [new ApiError('Account sospeso.', 403), 'Account sospeso.'],
    [new ApiError('Il server non ha risposto in tempo.', 0), 'Il server non ha risposto in tempo.'],
    [new TypeError('Failed to fetch'), 'Impossibile avviare l’accesso. Riprova.'],
  ])('a failed first step shows its message and keeps the e-mail (%o)', async (failure, text) => {
    vi.spyOn(authService, 'start').mockRejectedValue(failure);
    const user = userEvent.setup();
    startSignIn();
    await user.type(screen.getByLabelText('Email'), 'alice@example.test');
    await user.click(screen.getByRole('button', { name: 'Continua' }));
    expect(await screen.findByRole('alert')).toHaveTextContent(text);
    expect(screen.getByLabelText('Email')).toHaveValue('alice@example.test');
    expect(screen.getByLabelText('Email')).toBeEnabled();
  });

  it('signs in with the code, remembering the device when asked', async () => {
    const user = userEvent.setup();
    const auth = startSignIn();
    await reachCodeStep(user);
    expect(screen.getByText('Codice inviato a a***@example.test')).toBeInTheDocument();
    expect(screen.getByText('Modalità sviluppo: codice 424242')).toBeInTheDocument();
    const session = { token: 's1', user: alice, deviceToken: 'd1' };
    const verify = vi.spyOn(authService, 'verify').mockResolvedValue(session);
    await user.type(screen.getByLabelText('Codice di verifica'), '42-42 42x9');
    expect(screen.getByLabelText('Codice di verifica')).toHaveValue('424242');
    await user.click(screen.getByRole('checkbox', { name: /Memorizza questo dispositivo/ }));
    await user.click(screen.getByRole('button', { name: 'Accedi' }));
    expect(verify).toHaveBeenCalledWith('ch1', '424242', true, expect.any(String));
    await waitFor(() => {
      expect(screen.getByTestId('location')).toHaveTextContent(/^\/$/);
    });
    expect(auth.completeLogin).toHaveBeenCalledWith(session);
  });

  it('counts the resend cool-down down and ignores presses until it ends', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const user = userEvent.setup({ advanceTimers: (ms) => vi.advanceTimersByTime(ms) });
    startSignIn();
    await reachCodeStep(user);
    const resend = vi.spyOn(authService, 'resend').mockResolvedValue('555111');
    const button = screen.getByRole('button', { name: 'Invia di nuovo tra 30s' });
    expect(button).toBeDisabled();
    await user.click(button);
    expect(resend).not.toHaveBeenCalled();
    passSeconds(2);
    expect(screen.getByRole('button', { name: 'Invia di nuovo tra 28s' })).toBeDisabled();
    passSeconds(28);
    await user.click(screen.getByRole('button', { name: 'Invia di nuovo il codice' }));
    expect(resend).toHaveBeenCalledWith('ch1');
    expect(await screen.findByText('Modalità sviluppo: codice 555111')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Invia di nuovo tra 30s' })).toBeDisabled();
  });

  it('"Usa un’altra email" goes back keeping only the e-mail', async () => {
    const user = userEvent.setup();
    startSignIn();
    await reachCodeStep(user);
    await user.click(screen.getByRole('button', { name: 'Usa un’altra email' }));
    expect(screen.getByLabelText('Email')).toHaveValue('alice@example.test');
    await user.click(screen.getByRole('button', { name: 'Continua' }));
    expect(await screen.findByLabelText('Password')).toHaveValue('');
  });

  it('skips the code when the server knows the device', async () => {
    localStorage.setItem('mirtel.device', 'd-known');
    vi.spyOn(authService, 'start').mockResolvedValue({ challengeId: 'ch2', maskedEmail: 'a***' });
    const password = vi
      .spyOn(authService, 'password')
      .mockResolvedValue({ kind: 'session', session: { token: 's2', user: alice } });
    const user = userEvent.setup();
    const auth = startSignIn();
    await user.type(screen.getByLabelText('Email'), 'alice@example.test');
    await user.click(screen.getByRole('button', { name: 'Continua' }));
    await user.type(await screen.findByLabelText('Password'), 'secret');
    await user.click(screen.getByRole('button', { name: 'Avanti' }));
    await waitFor(() => {
      expect(auth.completeLogin).toHaveBeenCalled();
    });
    expect(password).toHaveBeenCalledWith('ch2', 'secret', 'd-known', expect.any(String));
  });
});
