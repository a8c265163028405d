import { Fragment, useState } from 'react';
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
import { timeRangeText, weekdaySummary } from './schedule';
import { ShiftTemplateDialog } from './ShiftTemplateDialog';
import type { ShiftTemplate } from './types';

interface ShiftTemplatesCardProps {
  companyId: string;
  locationId: string;
  /** Already in display order: staff templates, then till ones. */
  templates: ResourceView<readonly ShiftTemplate[]>;
  canEdit: boolean;
  onChanged: () => void;
}

function familyHeading(family: string): string {
  return family === 'cash' ? 'Turni cassa (fiscali)' : 'Turni staff';
}

/** The location's shift templates grouped by family, with their dialog and deletion. */
export function ShiftTemplatesCard({
  companyId,
  locationId,
  templates,
  canEdit,
  onChanged,
}: ShiftTemplatesCardProps) {
  const [dialog, setDialog] = useState<{ template: ShiftTemplate | null } | null>(null);
  const { error, remove, confirmation } = useConfirmedDelete(
    'Impossibile eliminare il turno.',
    onChanged,
  );
  const deleteTemplate = (template: ShiftTemplate) => {
    remove(`Eliminare il turno "${template.name}"?`, () =>
      LocationService.deleteShiftTemplate(companyId, locationId, template.id),
    );
  };

  const rows = (list: readonly ShiftTemplate[]) => (
    <ul className="locations-list">
      {list.map((template, index) => {
        const heading = familyHeading(template.family);
        const previous = list[index - 1];
        const startsGroup = !previous || familyHeading(previous.family) !== heading;
        return (
          <Fragment key={template.id}>
            {startsGroup && (
              <li className="locations-group">
                <h3>{heading}</h3>
              </li>
            )}
            <li className="locations-row">
              <span className="locations-row__text">
                <span className="locations-row__name">
                  {template.name}
                  {!template.isActive && <Badge variant="neutral">Disattivo</Badge>}
                </span>
                <span className="ui-muted">
                  {weekdaySummary(template.weekdays)} · pausa {template.breakMinutes} min
                </span>
              </span>
              <span className="locations-row__time numeric">
                {timeRangeText(template.startTime, template.endTime)}
              </span>
              {canEdit && (
                <RowActions
                  name={template.name}
                  onEdit={() => {
                    setDialog({ template });
                  }}
                  onDelete={() => {
                    deleteTemplate(template);
                  }}
                />
              )}
            </li>
          </Fragment>
        );
      })}
    </ul>
  );

  return (
    <DetailSection
      title="Turni della sede"
      subtitle="Modelli di turno staff e cassa (fiscali) usati per pianificare."
      aside={
        canEdit && (
          <NewItemButton
            label="Nuovo turno"
            onClick={() => {
              setDialog({ template: null });
            }}
          />
        )
      }
    >
      {error && <InlineAlert>{error}</InlineAlert>}
      {confirmation}
      <ResourceStates
        resource={templates}
        skeleton={<SectionSkeleton />}
        errorTitle="Impossibile caricare i turni"
        isEmpty={(list) => list.length === 0}
        empty={
          <p className="ui-muted">
            Nessun turno definito. Aggiungi Mattina, Pomeriggio o Notturno con orari e giorni.
          </p>
        }
      >
        {rows}
      </ResourceStates>
      <ShiftTemplateDialog
        open={dialog !== null}
        locationId={locationId}
        template={dialog?.template ?? null}
        onClose={() => {
          setDialog(null);
        }}
        onSaved={onChanged}
      />
    </DetailSection>
  );
}
