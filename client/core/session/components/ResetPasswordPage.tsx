import { useState, type SyntheticEvent } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { Button, Field, TextInput } from '../../../ui/kit';
import { authService } from '../authService';
import { AuthAlert, BusyLabel, SmallAuthCard } from './AuthLayout';
import { failureText } from '../../api';

/** Sets a new password with the single-use token of the e-mailed link. */
export function ResetPasswordPage() {
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const token = params.get('token') ?? '';
  const [password, setPassword] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [done, setDone] = useState(false);

  const submit = async (event: SyntheticEvent) => {
    event.preventDefault();
    setError(null);
    if (!token) {
      setError('Link di reset non valido.');
      return;
    }
    if (password !== confirmation) {
      setError('Le password non coincidono.');
      return;
    }
    setBusy(true);
    try {
      await authService.resetPassword(token, password);
      setDone(true);
    } catch (failure) {
      setError(failureText(failure, 'Reset della password non riuscito.'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <SmallAuthCard
      title="Scegli una nuova password"
      description="Il link è valido una sola volta e scade dopo 30 minuti."
    >
      {done ? (
        <div className="auth-form">
          <p className="auth-success" role="status">
            Password aggiornata. Tutte le sessioni e i dispositivi sono stati revocati.
          </p>
          <Button
            onClick={() => {
              void navigate('/login');
            }}
          >
            Vai al login
          </Button>
        </div>
      ) : (
        <form className="auth-form" onSubmit={(e) => void submit(e)} noValidate>
          {!token && <AuthAlert>Il link non contiene un token valido.</AuthAlert>}
          {error && <AuthAlert>{error}</AuthAlert>}
          <fieldset disabled={busy} className="auth-fieldset">
            <Field label="Nuova password" hint="Almeno 8 caratteri.">
              <TextInput
                type="password"
                name="new-password"
                autoComplete="new-password"
                autoFocus
                value={password}
                onChange={(e) => {
                  setPassword(e.target.value);
                }}
              />
            </Field>
            <Field label="Conferma password">
              <TextInput
                type="password"
                name="confirm-password"
                autoComplete="new-password"
                value={confirmation}
                onChange={(e) => {
                  setConfirmation(e.target.value);
                }}
              />
            </Field>
            <Button type="submit" className="auth-submit" disabled={!token}>
              {busy ? <BusyLabel text="Salvataggio…" /> : 'Imposta nuova password'}
            </Button>
          </fieldset>
        </form>
      )}
    </SmallAuthCard>
  );
}
