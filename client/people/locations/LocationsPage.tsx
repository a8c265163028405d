import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { apiPath } from '../../core/api';
import { useResourceLoader } from '../../core/data';
import { useCompanyAdmin, useWorkspace } from '../../core/workspace';
import { Button, EmptyState, PageHeader, RefreshButton, RetryState, Skeleton } from '../../ui/kit';
import { LocationCard } from './LocationCard';
import { LocationDialog } from './LocationDialog';
import { toLocations } from './readers';
import { type Location } from './types';
import './locations.css';

/** `/locations`: the active company's locations as cards, in server order. */
export function LocationsPage() {
  const { activeCompanyId } = useWorkspace();
  return <LocationList key={activeCompanyId} companyId={activeCompanyId} />;
}

function LocationList({ companyId }: { companyId: string }) {
  const admin = useCompanyAdmin();
  const { data, loading, error, reload } = useResourceLoader<unknown>(
    companyId === '' ? null : apiPath`/companies/${companyId}/locations`,
  );
  const locations = useMemo(() => toLocations(data), [data]);
  const [dialog, setDialog] = useState<{ location: Location | null } | null>(null);
  const canCreate = admin && companyId !== '';
  const createLocation = () => {
    setDialog({ location: null });
  };

  let body;
  if (companyId === '') {
    body = (
      <EmptyState
        title="Nessuna società selezionata"
        description="Seleziona una società per vedere le sedi."
      />
    );
  } else if (loading && data === null) {
    body = (
      <div className="ui-card-grid" aria-busy="true">
        {Array.from({ length: 3 }, (_, index) => (
          <Skeleton key={index} height={180} radius={12} />
        ))}
      </div>
    );
  } else if (error !== null && data === null) {
    body = <RetryState title="Impossibile caricare le sedi" error={error} onRetry={reload} />;
  } else if (locations.length === 0) {
    body = (
      <EmptyState
        title="Nessuna sede"
        description="Crea la prima sede per questa società."
        action={
          canCreate && (
            <Button onClick={createLocation}>
              <Plus size={16} aria-hidden="true" />
              Crea sede
            </Button>
          )
        }
      />
    );
  } else {
    body = (
      <div className="ui-card-grid">
        {locations.map((location) => (
          <LocationCard
            key={location.id}
            location={location}
            canEdit={admin}
            onEdit={(chosen) => {
              setDialog({ location: chosen });
            }}
          />
        ))}
      </div>
    );
  }

  return (
    <>
      <PageHeader
        eyebrow="Azienda"
        title="Sedi"
        description="Punti vendita, magazzini e uffici della società attiva. Cassa, timbrature e integrazioni sono collegate alla sede."
        actions={
          <>
            <RefreshButton loading={loading} onClick={reload} />
            <Button disabled={!canCreate} onClick={createLocation}>
              <Plus size={16} aria-hidden="true" />
              Nuova sede
            </Button>
          </>
        }
      />
      {body}
      <LocationDialog
        open={dialog !== null}
        location={dialog?.location ?? null}
        onClose={() => {
          setDialog(null);
        }}
        onSaved={reload}
      />
    </>
  );
}
