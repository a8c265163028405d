import { useState } from 'react';
import {
  Badge,
  DetailSection,
  InlineAlert,
  NewItemButton,
  RowActions,
  useConfirmedDelete,
} from '../../ui/kit';
import { LocationService } from './LocationService';
import type { WorkArea } from './types';
import { WorkAreaDialog } from './WorkAreaDialog';

interface WorkAreasCardProps {
  companyId: string;
  locationId: string;
  /** Already in display order. */
  areas: readonly WorkArea[];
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
      {areas.length === 0 ? (
        <p className="ui-muted">
          Nessuna area di lavoro. Aggiungi almeno un’area per poter creare i turni.
        </p>
      ) : (
        <ul className="locations-list">
          {areas.map((area) => (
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
