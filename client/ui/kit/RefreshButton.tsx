import { RefreshCw } from 'lucide-react';
import { Button } from './Button';

interface RefreshButtonProps {
  loading: boolean;
  onClick: () => void;
}

/** "Aggiorna": its icon spins and it is disabled while the screen loads. */
export function RefreshButton({ loading, onClick }: RefreshButtonProps) {
  return (
    <Button variant="secondary" disabled={loading} onClick={onClick}>
      <RefreshCw size={16} aria-hidden="true" className={loading ? 'ui-spin' : undefined} />
      Aggiorna
    </Button>
  );
}
