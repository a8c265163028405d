import { Check } from 'lucide-react';
import { useEffect, useState, type SyntheticEvent } from 'react';
import { Link, Navigate, useNavigate } from 'react-router';
import { Button, Card, Field, TextInput } from '../../../ui/kit';
import { useAuth } from '../authContext';
import { authService } from '../authService';
import { currentDeviceLabel } from '../deviceLabel';
import { deviceTokenStore } from '../deviceTokenStore';
import { AuthAlert, EmailField, AuthScreen, BrandBadge, BusyLabel } from './AuthLayout';
import { failureText } from '../../api';

type Step = 'email' | 'password' | 'code';

const STEPS: readonly { id: Step; label: string }[] = [
  { id: 'email', label: 'Email' },
  { id: 'password', label: 'Password' },
  { id: 'code', label: 'Codice' },
];

export const RESEND_COOLDOWN_SECONDS = 30;

/** Keeps only digits, at most six: what the code field accepts as typed. */
export function codeDigits(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, 6);
}

function StepIndicator({ step }: { step: Step }) {
  const current = STEPS.findIndex((s) => s.id === step);
  return (
    <ol className="auth-steps" aria-label="Passaggi di accesso">
      {STEPS.map((s, index) => {
        const state = index < current ? 'done' : index === current ? 'current' : 'todo';
        return (
          <li
            key={s.id}
            className={`auth-step auth-step--${state}`}
            aria-current={state === 'current' ? 'step' : undefined}
          >
            {index > 0 && (
              <span
                className={`auth-step__line${index <= current ? ' is-reached' : ''}`}
                aria-hidden="true"
              />
            )}
            <span className="auth-step__mark" aria-hidden="true">
              {state === 'done' ? <Check size={14} strokeWidth={2.5} /> : index + 1}
            </span>
            <span className="auth-step__label">{s.label}</span>
          </li>
        );
      })}
    </ol>
  );
}

/** The three-step sign-in: e-mail, password, and the e-mailed code unless the device is known. */
export function SignInPage() {
  const { ready, user, deviceRemembered, completeLogin } = useAuth();
  const navigate = useNavigate();
  const [step, setStep] = useState<Step>('email');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [code, setCode] = useState('');
  const [rememberDevice, setRememberDevice] = useState(false);
  const [challengeId, setChallengeId] = useState('');
  const [maskedEmail, setMaskedEmail] = useState('');
  const [devCode, setDevCode] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [cooldown, setCooldown] = useState(0);

  useEffect(() => {
    if (cooldown <= 0) return;
    const timer = window.setTimeout(() => {
      setCooldown((n) => Math.max(0, n - 1));
    }, 1000);
    return () => {
      window.clearTimeout(timer);
    };
  }, [cooldown]);

  if (ready && user) return <Navigate to="/" replace />;

  /** Runs one submit: clears the error, marks busy, shows the failure text if it fails. */
  const run = async (action: () => Promise<void>, fallback: string) => {
    setError(null);
    setBusy(true);
    try {
      await action();
    } catch (failure) {
      setError(failureText(failure, fallback));
    } finally {
      setBusy(false);
    }
  };

  const backToEmail = () => {
    setStep('email');
    setPassword('');
    setCode('');
    setDevCode(null);
    setChallengeId('');
    setMaskedEmail('');
    setError(null);
    setCooldown(0);
  };

  const submitEmail = (event: SyntheticEvent) => {
    event.preventDefault();
    void run(async () => {
      const challenge = await authService.start(email);
      setChallengeId(challenge.challengeId);
      setMaskedEmail(challenge.maskedEmail);
      setPassword('');
      setDevCode(null);
      setStep('password');
    }, 'Impossibile avviare l’accesso. Riprova.');
  };

  const submitPassword = (event: SyntheticEvent) => {
    event.preventDefault();
    void run(async () => {
      const deviceToken = await deviceTokenStore.load();
      const outcome = await authService.password(
        challengeId,
        password,
        deviceToken,
        currentDeviceLabel(),
      );
      if (outcome.kind === 'session') {
        completeLogin(outcome.session);
        void navigate('/', { replace: true });
        return;
      }
      if (outcome.maskedEmail !== undefined) setMaskedEmail(outcome.maskedEmail);
      setDevCode(outcome.devCode ?? null);
      setCode('');
      setStep('code');
      setCooldown(RESEND_COOLDOWN_SECONDS);
    }, 'Password non valida. Riprova.');
  };

  const submitCode = (event: SyntheticEvent) => {
    event.preventDefault();
    void run(async () => {
      const session = await authService.verify(
        challengeId,
        code,
        rememberDevice,
        currentDeviceLabel(),
      );
      completeLogin(session);
      void navigate('/', { replace: true });
    }, 'Codice non valido o scaduto.');
  };

  const resend = () => {
    if (cooldown > 0 || busy) return;
    void run(async () => {
      const newCode = await authService.resend(challengeId);
      setDevCode(newCode ?? null);
      setCooldown(RESEND_COOLDOWN_SECONDS);
      setCode('');
    }, 'Impossibile inviare un nuovo codice.');
  };

  const submitDisabled = busy || !ready;
  const submitLabel = (label: string) => (busy ? <BusyLabel text="Verifica…" /> : label);

  return (
    <AuthScreen>
      <div className="auth-brand">
        <BrandBadge />
        <div>
          <p className="auth-brand__name">Mirtel Work</p>
          <p className="auth-brand__subtitle">Area ERP</p>
        </div>
      </div>
      <Card className="auth-card">
        <div className="auth-card__head">
          <h1 className="auth-card__title">Accedi</h1>
          <p className="auth-card__description">Accesso protetto in tre passaggi.</p>
        </div>
        <StepIndicator step={step} />
        {error && <AuthAlert>{error}</AuthAlert>}

        {step === 'email' && (
          <form className="auth-form" onSubmit={submitEmail} noValidate>
            <fieldset disabled={busy} className="auth-fieldset">
              <EmailField value={email} onChange={setEmail} />
              <Button type="submit" className="auth-submit" disabled={submitDisabled}>
                {submitLabel('Continua')}
              </Button>
            </fieldset>
          </form>
        )}

        {step === 'password' && (
          <form className="auth-form" onSubmit={submitPassword} noValidate>
            <fieldset disabled={busy} className="auth-fieldset">
              <p className="auth-note">Accesso per {maskedEmail}</p>
              <Field label="Password">
                <TextInput
                  type="password"
                  name="password"
                  autoComplete="current-password"
                  placeholder="••••••••"
                  autoFocus
                  value={password}
                  onChange={(e) => {
                    setPassword(e.target.value);
                  }}
                />
              </Field>
              <div className="auth-actions">
                <Button variant="secondary" onClick={backToEmail}>
                  Email
                </Button>
                <Button type="submit" className="auth-submit" disabled={submitDisabled}>
                  {submitLabel('Avanti')}
                </Button>
              </div>
              <Link className="auth-link" to="/forgot-password">
                Password dimenticata?
              </Link>
            </fieldset>
          </form>
        )}

        {step === 'code' && (
          <form className="auth-form" onSubmit={submitCode} noValidate>
            <fieldset disabled={busy} className="auth-fieldset">
              <p className="auth-note">Codice inviato a {maskedEmail}</p>
              {devCode && (
                <p className="auth-note auth-note--warning">Modalità sviluppo: codice {devCode}</p>
              )}
              <Field label="Codice di verifica" hint="6 cifre, valido per 10 minuti.">
                <TextInput
                  name="code"
                  inputMode="numeric"
                  autoComplete="one-time-code"
                  placeholder="000000"
                  className="auth-code"
                  autoFocus
                  value={code}
                  onChange={(e) => {
                    setCode(codeDigits(e.target.value));
                  }}
                />
              </Field>
              <label className="auth-check">
                <input
                  type="checkbox"
                  checked={rememberDevice}
                  onChange={(e) => {
                    setRememberDevice(e.target.checked);
                  }}
                />
                <span>
                  <span className="auth-check__label">Memorizza questo dispositivo</span>
                  <span className="auth-check__hint">
                    Alla prossima apertura non verrà richiesto il codice OTP.
                  </span>
                </span>
              </label>
              <Button type="submit" className="auth-submit" disabled={submitDisabled}>
                {submitLabel('Accedi')}
              </Button>
              <div className="auth-actions auth-actions--links">
                <button type="button" className="auth-link-button" onClick={backToEmail}>
                  Usa un’altra email
                </button>
                <button
                  type="button"
                  className="auth-link-button"
                  disabled={cooldown > 0 || busy}
                  onClick={resend}
                >
                  {cooldown > 0
                    ? `Invia di nuovo tra ${String(cooldown)}s`
                    : 'Invia di nuovo il codice'}
                </button>
              </div>
            </fieldset>
          </form>
        )}

        {deviceRemembered && step !== 'code' && (
          <p className="auth-note auth-note--muted">
            Questo dispositivo è già verificato: per rientrare basta la password, senza codice via
            email.
          </p>
        )}
        <p className="auth-footnote">
          La sessione e i dispositivi memorizzati sono protetti e revocabili dalle impostazioni.
        </p>
      </Card>
    </AuthScreen>
  );
}
