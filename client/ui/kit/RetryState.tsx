import { Button } from './Button';
import { EmptyState } from './EmptyState';

interface RetryStateProps {
  title: string;
  error: string;
  onRetry: () => void;
}

/** A list that failed to load with nothing on screen: the error and "Riprova". */
export function RetryState({ title, error, onRetry }: RetryStateProps) {
  return (
    <EmptyState
      title={title}
      description={error}
      action={
        <Button variant="secondary" onClick={onRetry}>
          Riprova
        </Button>
      }
    />
  );
}
