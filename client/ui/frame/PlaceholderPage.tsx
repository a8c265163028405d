import { Construction } from 'lucide-react';
import { useLocation, useNavigate } from 'react-router';
import { Button, EmptyState, PageHeader } from '../kit';
import { catalogueLabel } from './navigation';

/** The page of every path whose screen is not built yet. */
export function PlaceholderPage() {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const label = catalogueLabel(pathname) ?? 'Modulo';
  return (
    <>
      <PageHeader
        eyebrow="Modulo"
        title={label}
        description="Struttura pronta per il collegamento alle API e ai permessi."
      />
      <EmptyState
        icon={<Construction size={22} aria-hidden="true" />}
        title={`${label} in preparazione`}
        description="Il modulo è già previsto nella navigazione e nel design system. Le funzioni verranno aggiunte nei prossimi passi."
        action={
          <Button
            variant="secondary"
            onClick={() => {
              void navigate('/');
            }}
          >
            Torna alla panoramica
          </Button>
        }
      />
    </>
  );
}
