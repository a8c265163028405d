import { Component, type ErrorInfo, type ReactNode } from 'react';

interface State {
  failed: boolean;
}

/** The last resort: when rendering fails anywhere, a card that offers to reload the page. */
export class AppErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('Unhandled UI error', error, info.componentStack);
  }

  override render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="fatal-screen">
        <div className="fatal-screen__card surface-card" role="alert">
          <h1 className="fatal-screen__title">Si è verificato un errore imprevisto</h1>
          <p className="fatal-screen__text">
            Ricarica la pagina. Se il problema persiste, contatta l'amministratore.
          </p>
          <button
            type="button"
            className="fatal-screen__button"
            onClick={() => {
              window.location.reload();
            }}
          >
            Ricarica
          </button>
        </div>
      </div>
    );
  }
}
