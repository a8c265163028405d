import { ArrowLeft, Pencil } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { apiPath } from '../../core/api';
import { isRecord, useResourceLoader } from '../../core/data';
import { useCompanyAdmin, useWorkspace } from '../../core/workspace';
import { Button, EmptyState, PageHeader, Skeleton } from '../../ui/kit';
import { toEmployees } from '../staff';
import { AssignedStaffCard } from './AssignedStaffCard';
import { LocationDataCard } from './LocationDataCard';
import { LocationDialog } from './LocationDialog';
import { LocationMapCard } from './LocationMapCard';
import { kindInfo } from './locationText';
import { assignedStaff, orderTemplates, sortWorkAreas } from './orders';
import { ShiftTemplatesCard } from './ShiftTemplatesCard';
import { toLocation, toShiftTemplates, toWorkAreas } from './readers';
import { WorkAreasCard } from './WorkAreasCard';
import './locations.css';

/** `/locations/{id}`: one location with its map, staff, work areas and shift templates. */
export function LocationDetailPage() {
  const { activeCompanyId } = useWorkspace();
  const { id = '' } = useParams();
  return <LocationDetail key={`${activeCompanyId}\n${id}`} companyId={activeCompanyId} id={id} />;
}

function LocationDetail({ companyId, id }: { companyId: string; id: string }) {
  const navigate = useNavigate();
  const admin = useCompanyAdmin();
  const scoped = companyId !== '' && id !== '';
  const base = scoped ? apiPath`/companies/${companyId}/locations/${id}` : null;
  const record = useResourceLoader<unknown>(base);
  const employees = useResourceLoader<unknown>(
    scoped ? apiPath`/companies/${companyId}/employees` : null,
  );
  const areas = useResourceLoader<unknown>(base && `${base}/work-areas`);
  const templates = useResourceLoader<unknown>(base && `${base}/shift-templates`);
  const [editing, setEditing] = useState(false);

  const location = useMemo(
    () => (isRecord(record.data) ? toLocation(record.data) : null),
    [record.data],
  );
  const staff = useMemo(() => assignedStaff(toEmployees(employees.data), id), [employees.data, id]);
  const areaRows = useMemo(() => sortWorkAreas(toWorkAreas(areas.data)), [areas.data]);
  const templateRows = useMemo(
    () => orderTemplates(toShiftTemplates(templates.data)),
    [templates.data],
  );
  const backToList = () => {
    void navigate('/locations');
  };

  if (record.loading && record.data === null) {
    return <Skeleton height={240} radius={12} />;
  }
  if (!location) {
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
          <AssignedStaffCard employees={staff} />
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
            loading={templates.loading}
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
