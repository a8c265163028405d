import { Plus } from 'lucide-react';
import { useState } from 'react';
import { useCompanyAdmin, useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Button,
  EmptyState,
  NoCompanyState,
  PageHeader,
  RefreshButton,
  ResourceStates,
  Skeleton,
} from '../../ui/kit';
import { LocationCard } from './LocationCard';
import { LocationDialog } from './LocationDialog';
import { locationPaths } from './paths';
import { locationsAnswer } from './readers';
import { type Location } from './types';
import './locations.css';

/** `/locations`: the active company's locations as cards, in server order. */
export function LocationsPage() {
  const { activeCompanyId } = useWorkspace();
  return <LocationList key={activeCompanyId} companyId={activeCompanyId} />;
}

function LocationList({ companyId }: { companyId: string }) {
  const admin = useCompanyAdmin();
  const locations = useCompanyResource(locationPaths.locations, locationsAnswer);
  const { loading, reload } = locations;
  const [dialog, setDialog] = useState<{ location: Location | null } | null>(null);
  const canCreate = admin && companyId !== '';
  const createLocation = () => {
    setDialog({ location: null });
  };

  const body =
    companyId === '' && !locations.waiting ? (
      <NoCompanyState description="Seleziona una società per vedere le sedi." />
    ) : (
      <ResourceStates
        resource={locations}
        errorTitle="Impossibile caricare le sedi"
        skeleton={
          <div className="ui-card-grid" aria-busy="true">
            {Array.from({ length: 3 }, (_, index) => (
              <Skeleton key={index} height={180} radius={12} />
            ))}
          </div>
        }
        isEmpty={(list) => list.length === 0}
        empty={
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
        }
      >
        {(list) => (
          <div className="ui-card-grid">
            {list.map((location) => (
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
        )}
      </ResourceStates>
    );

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
