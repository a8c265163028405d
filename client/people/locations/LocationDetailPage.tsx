import { ArrowLeft, Pencil } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { useCompanyAdmin, useCompanyResource, useWorkspace } from '../../core/workspace';
import { Button, EmptyState, PageHeader, Skeleton, type ResourceView } from '../../ui/kit';
import { employeesAnswer, staffPaths, type Employee } from '../staff';
import { AssignedStaffCard } from './AssignedStaffCard';
import { LocationDataCard } from './LocationDataCard';
import { LocationDialog } from './LocationDialog';
import { LocationMapCard } from './LocationMapCard';
import { kindInfo } from './locationText';
import { assignedStaff, orderTemplates, sortWorkAreas } from './orders';
import { locationPaths } from './paths';
import { ShiftTemplatesCard } from './ShiftTemplatesCard';
import { locationAnswer, shiftTemplatesAnswer, workAreasAnswer } from './readers';
import { WorkAreasCard } from './WorkAreasCard';
import './locations.css';

/** `/locations/{id}`: one location with its map, staff, work areas and shift templates. */
export function LocationDetailPage() {
  const { activeCompanyId } = useWorkspace();
  const { id = '' } = useParams();
  return <LocationDetail key={`${activeCompanyId}\n${id}`} companyId={activeCompanyId} id={id} />;
}

/** A loaded list shown in another form (filtered or ordered); the loading state is kept. */
function useShownAs<T, U>(resource: ResourceView<T>, show: (data: T) => U): ResourceView<U> {
  const { data, error, waiting, reload } = resource;
  const shown = useMemo(() => (data === null ? null : show(data)), [data, show]);
  return useMemo(() => ({ data: shown, error, waiting, reload }), [shown, error, waiting, reload]);
}

/** A path of one location, as the company resource hook takes it (from the company id). */
function useLocationPath(build: (companyId: string, locationId: string) => string, id: string) {
  return useCallback((companyId: string) => build(companyId, id), [build, id]);
}

function LocationDetail({ companyId, id }: { companyId: string; id: string }) {
  const navigate = useNavigate();
  const admin = useCompanyAdmin();
  const record = useCompanyResource(useLocationPath(locationPaths.location, id), locationAnswer);
  const employees = useCompanyResource(staffPaths.employees, employeesAnswer);
  const areas = useCompanyResource(useLocationPath(locationPaths.workAreas, id), workAreasAnswer);
  const templates = useCompanyResource(
    useLocationPath(locationPaths.shiftTemplates, id),
    shiftTemplatesAnswer,
  );
  const [editing, setEditing] = useState(false);

  const staff = useShownAs(
    employees,
    useCallback((list: readonly Employee[]) => assignedStaff(list, id), [id]),
  );
  const areaRows = useShownAs(areas, sortWorkAreas);
  const templateRows = useShownAs(templates, orderTemplates);
  const backToList = () => {
    void navigate('/locations');
  };

  const location = record.data;
  if (record.waiting) {
    return <Skeleton height={240} radius={12} />;
  }
  if (location === null) {
    return (
      <EmptyState
        title="Sede non trovata"
        description={record.error ?? 'La sede richiesta non esiste o non è più disponibile.'}
        action={
          <div className="locations-actions">
            <Button variant="secondary" onClick={record.reload}>
              Riprova
            </Button>
            <Button variant="secondary" onClick={backToList}>
              Torna alle sedi
            </Button>
          </div>
        }
      />
    );
  }

  const kind = kindInfo(location.kind);
  const openEditor = () => {
    setEditing(true);
  };
  return (
    <>
      <PageHeader
        eyebrow="Sede"
        title={location.name}
        description={`${kind.label} · ${location.code}${location.isActive ? '' : ' · chiusa'}`}
        actions={
          <>
            <Button variant="secondary" onClick={backToList}>
              <ArrowLeft size={16} aria-hidden="true" />
              Torna alle sedi
            </Button>
            {admin && (
              <Button onClick={openEditor}>
                <Pencil size={16} aria-hidden="true" />
                Modifica
              </Button>
            )}
          </>
        }
      />
      <div className="locations-detail">
        <div className="locations-detail__main">
          <LocationMapCard location={location} canEdit={admin} onAddAddress={openEditor} />
          <AssignedStaffCard staff={staff} />
          <WorkAreasCard
            companyId={companyId}
            locationId={id}
            areas={areaRows}
            canEdit={admin}
            onChanged={areas.reload}
          />
          <ShiftTemplatesCard
            companyId={companyId}
            locationId={id}
            templates={templateRows}
            canEdit={admin}
            onChanged={templates.reload}
          />
        </div>
        <aside className="locations-detail__side">
          <LocationDataCard location={location} />
        </aside>
      </div>
      <LocationDialog
        open={editing}
        location={location}
        onClose={() => {
          setEditing(false);
        }}
        onSaved={record.reload}
      />
    </>
  );
}
