import type { ReactNode } from 'react';

/** A danger message inside a screen or dialog (there is no global error toast). */
export function InlineAlert({ children }: { children: ReactNode }) {
  return (
    <div role="alert" className="ui-alert">
      {children}
    </div>
  );
}
