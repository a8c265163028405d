import type { ReactNode } from 'react';
import './auth.css';
import { Card, Field, TextInput } from '../../../ui/kit';

export function BrandBadge() {
  return (
    <span className="auth-badge" aria-hidden="true">
      MW
    </span>
  );
}

/** The page around the sign-in screens: centred, brand above, fixed line below. */
export function AuthScreen({ children }: { children: ReactNode }) {
  return (
    <main className="auth-screen">
      <div className="auth-column">
        {children}
        <p className="auth-legal">Mirtel Work · Area ERP · accesso riservato</p>
      </div>
    </main>
  );
}

interface SmallAuthCardProps {
  title: string;
  description: string;
  children: ReactNode;
}

/** The small card of the password-recovery screens. */
export function SmallAuthCard({ title, description, children }: SmallAuthCardProps) {
  return (
    <AuthScreen>
      <Card className="auth-card auth-card--small">
        <div className="auth-card__head">
          <BrandBadge />
          <h1 className="auth-card__title">{title}</h1>
          <p className="auth-card__description">{description}</p>
        </div>
        {children}
      </Card>
    </AuthScreen>
  );
}

export function AuthAlert({ children }: { children: ReactNode }) {
  return (
    <div role="alert" className="auth-alert">
      {children}
    </div>
  );
}

/** A busy label: spinner and progress text. */
export function BusyLabel({ text }: { text: string }) {
  return (
    <>
      <span className="auth-spinner" aria-hidden="true" />
      {text}
    </>
  );
}

/** The e-mail field of the sign-in and recovery screens. */
export function EmailField({
  value,
  onChange,
}: {
  value: string;
  onChange: (value: string) => void;
}) {
  return (
    <Field label="Email">
      <TextInput
        type="email"
        name="email"
        autoComplete="username"
        placeholder="nome@azienda.it"
        autoFocus
        value={value}
        onChange={(e) => {
          onChange(e.target.value);
        }}
      />
    </Field>
  );
}
