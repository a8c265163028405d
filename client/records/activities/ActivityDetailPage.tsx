import { ArrowLeft, CheckCircle2, LoaderCircle, Pencil, RotateCcw } from 'lucide-react';
import { useCallback, useState, type ReactNode, type SyntheticEvent } from 'react';
import { useNavigate, useParams } from 'react-router';
import { saveFailureText } from '../../core/api';
import { formatDateTime } from '../../core/format';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Badge,
  Button,
  Card,
  DateField,
  EmptyState,
  Field,
  InlineAlert,
  PageHeader,
  SaveButtonLabel,
  Skeleton,
  TextArea,
  TextInput,
  stopAtRefusedField,
} from '../../ui/kit';
import { ActivityService } from './ActivityService';
import { editBody, editFormFrom, type ActivityEditForm } from './activityForm';
import { assigneeText, dueDateText, priorityInfo } from './activityText';
import { activityPaths } from './paths';
import { PrioritySelect } from './PrioritySelect';
import { activityAnswer } from './readers';
import type { ActivityRecord } from './types';
import './activities.css';

/** The roles that may edit and complete an activity. */
const EDITING_ROLES = new Set(['owner', 'admin', 'manager']);

/** `/activities/{id}`: one activity, shown, edited and completed. */
export function ActivityDetailPage() {
  const { activeCompanyId } = useWorkspace();
  const { id = '' } = useParams();
  return <ActivityDetail key={`${activeCompanyId}\n${id}`} id={id} />;
}

function ActivityDetail({ id }: { id: string }) {
  const navigate = useNavigate();
  const { activeCompany } = useWorkspace();
  const loaded = useCompanyResource(
    useCallback(() => activityPaths.activity(id), [id]),
    activityAnswer,
  );
  // The record shown: the one loaded, replaced by the server's answer after a save or toggle.
  const [record, setRecord] = useState<ActivityRecord | null>(null);
  const [seen, setSeen] = useState(loaded.data);
  if (seen !== loaded.data) {
    setSeen(loaded.data);
    setRecord(loaded.data);
  }
  const backToList = () => {
    void navigate('/activities');
  };

  if (record === null) {
    if (loaded.waiting || (loaded.loading && loaded.error === null)) {
      return (
        <Card className="activity-detail__loading" aria-busy="true">
          <Skeleton height={28} width="40%" />
          <Skeleton height={16} width="70%" />
          <Skeleton height={16} width="55%" />
        </Card>
      );
    }
    return (
      <EmptyState
        title="Attività non trovata"
        description={loaded.error ?? 'L’attività richiesta non esiste o non è accessibile.'}
        action={
          <div className="activities-actions">
            <Button variant="secondary" onClick={loaded.reload}>
              Riprova
            </Button>
            <Button variant="secondary" onClick={backToList}>
              Torna alle attività
            </Button>
          </div>
        }
      />
    );
  }
  return (
    <ActivityView
      record={record}
      onChanged={setRecord}
      companyName={activeCompany?.name || 'Società'}
      canEdit={EDITING_ROLES.has(activeCompany?.membershipRole ?? '')}
      onBack={backToList}
    />
  );
}

interface ActivityViewProps {
  record: ActivityRecord;
  onChanged: (record: ActivityRecord) => void;
  companyName: string;
  canEdit: boolean;
  onBack: () => void;
}

function ActivityView({ record, onChanged, companyName, canEdit, onBack }: ActivityViewProps) {
  const [editing, setEditing] = useState(false);
  const [form, setForm] = useState<ActivityEditForm>(() => editFormFrom(record));
  const [formOf, setFormOf] = useState(record);
  const [saving, setSaving] = useState(false);
  const [toggling, setToggling] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // The form is filled again whenever the record changes (load, save, toggle).
  if (formOf !== record) {
    setFormOf(record);
    setForm(editFormFrom(record));
  }
  const setField = <K extends keyof ActivityEditForm>(key: K, value: ActivityEditForm[K]) => {
    setForm((current) => ({ ...current, [key]: value }));
  };

  const run = async (
    request: () => Promise<ActivityRecord>,
    fallback: string,
    setBusy: (busy: boolean) => void,
  ): Promise<boolean> => {
    setError(null);
    setBusy(true);
    try {
      onChanged(await request());
      return true;
    } catch (failure) {
      setError(saveFailureText(failure, fallback));
      return false;
    } finally {
      setBusy(false);
    }
  };

  const toggle = () => {
    void run(
      () => ActivityService.setDone(record.id, !record.isDone),
      'Impossibile aggiornare lo stato.',
      setToggling,
    );
  };
  const save = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (saving || stopAtRefusedField(event.currentTarget)) return;
    void run(
      () => ActivityService.update(record.id, editBody(form)),
      'Impossibile salvare l’attività.',
      setSaving,
    ).then((saved) => {
      if (saved) setEditing(false);
    });
  };
  const cancel = () => {
    setEditing(false);
    setForm(editFormFrom(record));
    setError(null);
  };

  const priority = priorityInfo(record.priority);
  const status = record.isDone ? (
    <Badge variant="success">Completata</Badge>
  ) : (
    <Badge>Da fare</Badge>
  );
  const description = record.description?.trim() ?? '';

  return (
    <div className="activity-detail">
      <PageHeader
        eyebrow="Attività"
        title={record.title}
        description={`${companyName} · creata il ${formatDateTime(record.createdAt) || record.createdAt}`}
        actions={
          <>
            <Button variant="secondary" onClick={onBack}>
              <ArrowLeft size={16} aria-hidden="true" />
              Torna all’elenco
            </Button>
            {canEdit && !editing && (
              <>
                <Button
                  variant="secondary"
                  onClick={() => {
                    setEditing(true);
                  }}
                >
                  <Pencil size={16} aria-hidden="true" />
                  Modifica
                </Button>
                <Button onClick={toggle} disabled={toggling}>
                  {toggling ? (
                    <LoaderCircle size={16} className="ui-spin" aria-hidden="true" />
                  ) : record.isDone ? (
                    <RotateCcw size={16} aria-hidden="true" />
                  ) : (
                    <CheckCircle2 size={16} aria-hidden="true" />
                  )}
                  {record.isDone ? 'Riapri attività' : 'Segna completata'}
                </Button>
              </>
            )}
            {canEdit && editing && (
              <>
                <Button variant="secondary" onClick={cancel} disabled={saving}>
                  Annulla
                </Button>
                <Button type="submit" form="activity-edit" disabled={saving}>
                  <SaveButtonLabel saving={saving} label="Salva" />
                </Button>
              </>
            )}
          </>
        }
      />
      <div className="activity-detail__badges">
        {status}
        <Badge variant={priority.variant}>Priorità {priority.label.toLowerCase()}</Badge>
        <Badge>{companyName}</Badge>
        {!canEdit && <Badge variant="warning">Sola lettura</Badge>}
      </div>
      {error && <InlineAlert>{error}</InlineAlert>}
      <div className="activity-detail__columns">
        <Card className="activity-detail__main">
          <CardHeading title="Dettagli" description="Informazioni operative dell’attività." />
          {editing ? (
            <form id="activity-edit" className="ui-form" noValidate onSubmit={save}>
              <Field label="Titolo" className="ui-form__wide">
                <TextInput
                  value={form.title}
                  maxLength={200}
                  onChange={(event) => {
                    setField('title', event.target.value);
                  }}
                />
              </Field>
              <Field label="Descrizione" className="ui-form__wide">
                <TextArea
                  value={form.description}
                  placeholder="Dettagli, note operative, contesto…"
                  rows={5}
                  onChange={(event) => {
                    setField('description', event.target.value);
                  }}
                />
              </Field>
              <DateField
                label="Scadenza"
                value={form.dueDate}
                onChange={(dueDate) => {
                  setField('dueDate', dueDate);
                }}
              />
              <Field label="Priorità">
                <PrioritySelect
                  value={form.priority}
                  onChange={(event) => {
                    setField('priority', event.target.value);
                  }}
                />
              </Field>
              <Field label="Responsabile" className="ui-form__wide">
                <TextInput
                  value={form.assignee}
                  placeholder="Nome e cognome"
                  maxLength={120}
                  onChange={(event) => {
                    setField('assignee', event.target.value);
                  }}
                />
              </Field>
            </form>
          ) : (
            <dl className="activity-detail__tiles">
              <Tile label="Descrizione" wide>
                {description === '' ? (
                  <span className="ui-muted">Nessuna descrizione inserita.</span>
                ) : (
                  <span className="activity-detail__description">{description}</span>
                )}
              </Tile>
              <Tile label="Scadenza">{dueDateText(record.dueDate)}</Tile>
              <Tile label="Responsabile">{assigneeText(record.assignee)}</Tile>
            </dl>
          )}
        </Card>
        <Card className="activity-detail__side">
          <CardHeading title="Stato e tempi" description="Tracciamento della scheda attività." />
          <dl className="activity-detail__facts">
            <Tile label="Stato">{status}</Tile>
            <Tile label="Priorità">
              <Badge variant={priority.variant}>{priority.label}</Badge>
            </Tile>
            <Tile label="Creata">{instantText(record.createdAt)}</Tile>
            <Tile label="Ultima modifica">{instantText(record.updatedAt)}</Tile>
            {record.completedAt !== null && (
              <Tile label="Completata">{instantText(record.completedAt)}</Tile>
            )}
          </dl>
        </Card>
      </div>
    </div>
  );
}

function instantText(instant: string): string {
  return formatDateTime(instant) || instant;
}

function CardHeading({ title, description }: { title: string; description: string }) {
  return (
    <div className="activity-detail__heading">
      <h2>{title}</h2>
      <p className="ui-muted">{description}</p>
    </div>
  );
}

function Tile({
  label,
  wide = false,
  children,
}: {
  label: string;
  wide?: boolean;
  children: ReactNode;
}) {
  return (
    <div className={wide ? 'activity-detail__tile is-wide' : 'activity-detail__tile'}>
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}
