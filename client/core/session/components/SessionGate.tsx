import type { ReactNode } from 'react';
import { Navigate } from 'react-router';
import { useAuth } from '../authContext';

/** Protected part of the application: a spinner until the session is known, then sign-in or the content. */
export function SessionGate({ children }: { children: ReactNode }) {
  const { ready, user } = useAuth();
  if (!ready) {
    return (
      <div className="session-loading" role="status">
        <span className="auth-spinner auth-spinner--large" aria-hidden="true" />
        <p>Caricamento Area ERP…</p>
      </div>
    );
  }
  if (!user) return <Navigate to="/login" replace />;
  return children;
}
