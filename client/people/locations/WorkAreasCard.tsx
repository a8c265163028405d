import { useState } from 'react';
import {
  Badge,
  DetailSection,
  InlineAlert,
  NewItemButton,
  ResourceStates,
  RowActions,
  SectionSkeleton,
  useConfirmedDelete,
  type ResourceView,
} from '../../ui/kit';
import { LocationService } from './LocationService';
import type { WorkArea } from './types';
import { WorkAreaDialog } from './WorkAreaDialog';

interface WorkAreasCardProps {
  companyId: string;
  locationId: string;
  /** Already in display order. */
  areas: ResourceView<readonly WorkArea[]>;
  canEdit: boolean;
  onChanged: () => void;
}

/** The location's work areas, with their dialog and deletion. */
export function WorkAreasCard({
  companyId,
  locationId,
  areas,
  canEdit,
  onChanged,
}: WorkAreasCardProps) {
  const [dialog, setDialog] = useState<{ area: WorkArea | null } | null>(null);
  const { error, remove, confirmation } = useConfirmedDelete(
    'Impossibile eliminare l’area di lavoro.',
    onChanged,
  );
  const deleteArea = (area: WorkArea) => {
    remove(`Eliminare l’area di lavoro "${area.name}"?`, () =>
      LocationService.deleteWorkArea(companyId, locationId, area.id),
    );
  };

  return (
    <DetailSection
      title="Aree di lavoro"
      subtitle="Aree operative della sede da assegnare ai turni dei dipendenti."
      aside={
        canEdit && (
          <NewItemButton
            label="Nuova area"
            onClick={() => {
              setDialog({ area: null });
            }}
          />
        )
      }
    >
      {error && <InlineAlert>{error}</InlineAlert>}
      {confirmation}
      <ResourceStates
        resource={areas}
        skeleton={<SectionSkeleton />}
        errorTitle="Impossibile caricare le aree di lavoro"
        isEmpty={(list) => list.length === 0}
        empty={
          <p className="ui-muted">
            Nessuna area di lavoro. Aggiungi almeno un’area per poter creare i turni.
          </p>
        }
      >
        {(list) => (
          <ul className="locations-list">
            {list.map((area) => (
              <li key={area.id} className="locations-row">
                <span className="locations-row__text">
                  <span className="locations-row__name">
                    {area.name}
                    {!area.isActive && <Badge variant="neutral">Disattiva</Badge>}
                  </span>
                  <span className="ui-muted">
                    Codice {area.code} · ordine {area.sortOrder}
                  </span>
                </span>
                {canEdit && (
                  <RowActions
                    name={area.name}
                    onEdit={() => {
                      setDialog({ area });
                    }}
                    onDelete={() => {
                      deleteArea(area);
                    }}
                  />
                )}
              </li>
            ))}
          </ul>
        )}
      </ResourceStates>
      <WorkAreaDialog
        open={dialog !== null}
        locationId={locationId}
        area={dialog?.area ?? null}
        onClose={() => {
          setDialog(null);
        }}
        onSaved={onChanged}
      />
    </DetailSection>
  );
}
