import type { ReactNode } from 'react';
import { EmptyState } from './EmptyState';
import { RetryState } from './RetryState';

/** What `ResourceStates` needs of a loaded resource (`useCompanyResource` gives it). */
export interface ResourceView<T> {
  data: T | null;
  error: string | null;
  /** Nothing to show yet: the first answer is on its way. */
  waiting: boolean;
  reload: () => void;
}

interface ResourceStatesProps<T> {
  resource: ResourceView<T>;
  /** Shown until the first answer. */
  skeleton: ReactNode;
  /** The heading of the failed-load state, e.g. "Impossibile caricare lo staff". */
  errorTitle?: string;
  /** Draws the failed-load state in place of the kit's (a compact panel, for example). */
  renderError?: (text: string) => ReactNode;
  /** True when the content would be empty; `empty` is shown instead. */
  isEmpty?: (data: T) => boolean;
  empty?: ReactNode;
  children: (data: T) => ReactNode;
}

/**
 * The states every loaded screen goes through: skeleton until the first answer,
 * the error with "Riprova" when nothing could be loaded, the empty text, the content.
 * After a failed reload the previous content stays.
 */
export function ResourceStates<T>({
  resource,
  skeleton,
  errorTitle = '',
  renderError,
  isEmpty,
  empty,
  children,
}: ResourceStatesProps<T>) {
  const { data, error, waiting, reload } = resource;
  if (waiting) return <>{skeleton}</>;
  if (data === null) {
    if (error === null) return <>{skeleton}</>;
    if (renderError) return <>{renderError(error)}</>;
    return <RetryState title={errorTitle} error={error} onRetry={reload} />;
  }
  if (isEmpty?.(data) && empty !== undefined) return <>{empty}</>;
  return <>{children(data)}</>;
}

/** The screen of a company's data while no company is active. */
export function NoCompanyState({ description }: { description: string }) {
  return <EmptyState title="Nessuna società selezionata" description={description} />;
}
