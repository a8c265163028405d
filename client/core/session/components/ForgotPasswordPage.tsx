import { useState, type SyntheticEvent } from 'react';
import { Link, useNavigate } from 'react-router';
import { Button } from '../../../ui/kit';
import { authService } from '../authService';
import { AuthAlert, EmailField, BusyLabel, SmallAuthCard } from './AuthLayout';
import { failureText } from '../../api';

/** Asks the server to e-mail a reset link. */
export function ForgotPasswordPage() {
  const navigate = useNavigate();
  const [email, setEmail] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sent, setSent] = useState(false);

  const submit = async (event: SyntheticEvent) => {
    event.preventDefault();
    setError(null);
    setBusy(true);
    try {
      await authService.forgotPassword(email);
      setSent(true);
    } catch (failure) {
      setError(failureText(failure, 'Invio della richiesta non riuscito.'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <SmallAuthCard
      title="Recupera la password"
      description="Ti invieremo un link per scegliere una nuova password."
    >
      {sent ? (
        <div className="auth-form">
          <p className="auth-success" role="status">
            Se l'indirizzo è associato a un account, riceverai un'email con il link di reset.
          </p>
          <Button
            variant="secondary"
            onClick={() => {
              void navigate('/login');
            }}
          >
            Torna al login
          </Button>
        </div>
      ) : (
        <form className="auth-form" onSubmit={(e) => void submit(e)} noValidate>
          {error && <AuthAlert>{error}</AuthAlert>}
          <fieldset disabled={busy} className="auth-fieldset">
            <EmailField value={email} onChange={setEmail} />
            <Button type="submit" className="auth-submit">
              {busy ? <BusyLabel text="Invio…" /> : 'Invia link di reset'}
            </Button>
            <Link className="auth-link" to="/login">
              Torna al login
            </Link>
          </fieldset>
        </form>
      )}
    </SmallAuthCard>
  );
}
