import { Trash2 } from 'lucide-react';
import { useId, useState, type SyntheticEvent } from 'react';
import { failureText } from '../../core/api';
import { formatDate, formatMoney, toDate, toTimeOfDay } from '../../core/format';
import {
  Button,
  ConfirmDialog,
  DateField,
  Field,
  InlineAlert,
  Modal,
  SaveButtonLabel,
  Select,
  stopAtRefusedField,
  TextArea,
  TextInput,
  TimeField,
  useFormState,
} from '../../ui/kit';
import type { ShiftTemplate, WorkArea } from '../locations';
import { StaffService, type Employee } from '../staff';
import { offeredBonusTypes, offeredTemplates, templateTimes } from './plan';
import { modeOf, shiftBody, summaryText, type ShiftForm } from './shiftForm';
import { dayHeading } from './dayHeading';
import type { ShiftType } from './types';
import { usualAreaOf } from './usualArea';
import { addDays } from './week';

export interface ShiftDialogProps {
  /** The form the dialog opens with: quick add, new or edit (see shiftForm). */
  form: ShiftForm;
  companyId: string;
  storeId: string;
  locationName: string;
  /** The Monday of the shown week, at 12:00. */
  monday: Date;
  /** The grid's employees. */
  employees: readonly Employee[];
  /** The location's active work areas. */
  areas: readonly WorkArea[];
  /** Every shift type of the location. */
  types: readonly ShiftType[];
  /** The location's active templates. */
  templates: readonly ShiftTemplate[];
  onClose: () => void;
  onSaved: () => void;
}

const TITLES = { quick: 'Aggiungi turno', new: 'Nuovo turno', edit: 'Modifica turno' } as const;

const templateLabel = (template: ShiftTemplate) =>
  `${template.name} · ${toTimeOfDay(template.startTime)}–${toTimeOfDay(template.endTime)}`;

/** Adds, plans or edits one shift of the shown week; the server checks everything. */
export function ShiftDialog(props: ShiftDialogProps) {
  const { companyId, storeId, locationName, monday, employees, areas, types, onClose, onSaved } =
    props;
  const { form, setField, bind } = useFormState<ShiftForm>(() => props.form);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const formId = useId();
  const mode = modeOf(form);
  const quick = mode === 'quick';

  const bonusTypes = offeredBonusTypes(types, form.shiftTypeId);
  const templates = offeredTemplates(props.templates, types, form.shiftTypeId);
  const employee = employees.find((candidate) => candidate.id === form.employeeId);
  const day = toDate(form.shiftDate);

  const close = () => {
    if (!saving) onClose();
  };
  const copyTemplate = (template: ShiftTemplate) => {
    const times = templateTimes(template);
    setField('startTime', times.startTime);
    setField('endTime', times.endTime);
    setField('breakMinutes', times.breakMinutes);
  };
  const chooseEmployee = (employeeId: string) => {
    setField('employeeId', employeeId);
    if (mode !== 'new') return;
    void usualAreaOf(companyId, employeeId, areas).then((areaId) => {
      setField('workAreaId', areaId);
    });
  };

  const run = async (request: () => Promise<void>, fallback: string) => {
    setSaving(true);
    setError(null);
    try {
      await request();
      onSaved();
      onClose();
    } catch (failure) {
      setError(failureText(failure, fallback));
    } finally {
      setSaving(false);
    }
  };
  const submit = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (saving || stopAtRefusedField(event.currentTarget)) return;
    if (companyId === '' || storeId === '') return;
    const body = shiftBody(form, storeId);
    void run(
      () =>
        form.id === ''
          ? StaffService.createShift(companyId, body)
          : StaffService.updateShift(companyId, form.id, body),
      'Turno non salvato.',
    );
  };
  const remove = () => {
    setConfirming(false);
    void run(() => StaffService.deleteShift(companyId, form.id), 'Turno non eliminato.');
  };

  return (
    <>
      <Modal
        open
        onClose={close}
        title={TITLES[mode]}
        description={`${locationName} · ${formatDate(monday)}–${formatDate(addDays(monday, 6))}`}
        className="ui-dialog ui-dialog--wide"
        footer={
          <>
            {mode === 'edit' && (
              <Button
                variant="danger"
                className="shifts-dialog__delete"
                disabled={saving}
                onClick={() => {
                  setConfirming(true);
                }}
              >
                <Trash2 size={16} aria-hidden="true" />
                Elimina
              </Button>
            )}
            <Button variant="secondary" disabled={saving} onClick={close}>
              Annulla
            </Button>
            <Button type="submit" form={formId} disabled={saving}>
              <SaveButtonLabel saving={saving} label="Salva turno" />
            </Button>
          </>
        }
      >
        <form id={formId} className="ui-form" noValidate onSubmit={submit}>
          {quick && (
            <p className="ui-form__wide shifts-dialog__who">
              {employee ? `${employee.firstName} ${employee.lastName}` : ''} ·{' '}
              {day ? dayHeading(day) : form.shiftDate} · {locationName}
            </p>
          )}
          {quick && (
            <Field label="Turno" hint="Turni della sede selezionata." className="ui-form__wide">
              <Select
                value={form.templateId}
                onChange={(event) => {
                  const chosen = templates.find((t) => t.id === event.target.value);
                  setField('templateId', event.target.value);
                  if (chosen) copyTemplate(chosen);
                }}
              >
                {templates.length === 0 ? (
                  <option value="">Orario della sede</option>
                ) : (
                  templates.map((template) => (
                    <option key={template.id} value={template.id}>
                      {templateLabel(template)}
                    </option>
                  ))
                )}
              </Select>
            </Field>
          )}
          {!quick && (
            <Field label="Dipendente">
              <Select
                value={form.employeeId}
                onChange={(event) => {
                  chooseEmployee(event.target.value);
                }}
              >
                {!employee && <option value={form.employeeId}>—</option>}
                {employees.map((candidate) => (
                  <option key={candidate.id} value={candidate.id}>
                    {candidate.firstName} {candidate.lastName} ({candidate.employeeCode})
                  </option>
                ))}
              </Select>
            </Field>
          )}
          {!quick && (
            <DateField
              label="Data"
              value={form.shiftDate}
              onChange={(shiftDate) => {
                setField('shiftDate', shiftDate);
              }}
            />
          )}
          <Field
            label="Area di lavoro"
            hint="Obbligatoria: indica dove lavora il dipendente in questa sede."
          >
            <Select {...bind('workAreaId')}>
              <option value="">Seleziona area…</option>
              {areas.map((area) => (
                <option key={area.id} value={area.id}>
                  {area.name}
                </option>
              ))}
            </Select>
          </Field>
          {!quick && bonusTypes.length > 0 && (
            <Field
              label="Tipo turno (bonus)"
              hint="Aggiunge il bonus previsto dal tipo al compenso del turno. Se non usi bonus lascia «Nessun bonus»."
            >
              <Select {...bind('shiftTypeId')}>
                <option value="">Nessun bonus</option>
                {bonusTypes.map((type) => (
                  <option key={type.id} value={type.id}>
                    {type.bonusCents > 0
                      ? `${type.label} · +${formatMoney(type.bonusCents)}`
                      : type.label}
                  </option>
                ))}
              </Select>
            </Field>
          )}
          {!quick && (
            <Field label="Pausa (minuti)">
              <TextInput inputMode="numeric" autoComplete="off" {...bind('breakMinutes')} />
            </Field>
          )}
          {!quick && templates.length > 0 && (
            <div className="ui-form__wide shifts-dialog__presets">
              <p className="ui-field__label">Precompila orari</p>
              <p className="ui-field__hint">
                Facoltativo: tocca un modello per riempire inizio, fine e pausa. Poi puoi
                modificarli. Resta un solo turno.
              </p>
              <div className="shifts-dialog__preset-buttons">
                {templates.map((template) => (
                  <Button
                    key={template.id}
                    size="sm"
                    variant="secondary"
                    onClick={() => {
                      copyTemplate(template);
                    }}
                  >
                    {templateLabel(template)}
                  </Button>
                ))}
              </div>
            </div>
          )}
          {!quick && (
            <TimeField
              label="Inizio"
              value={form.startTime}
              onChange={(startTime) => {
                setField('startTime', startTime);
              }}
            />
          )}
          {!quick && (
            <TimeField
              label="Fine"
              value={form.endTime}
              onChange={(endTime) => {
                setField('endTime', endTime);
              }}
            />
          )}
          <p className="ui-form__wide shifts-dialog__summary numeric">{summaryText(form)}</p>
          {!quick && (
            <Field label="Note" className="ui-form__wide">
              <TextArea
                rows={3}
                placeholder="Indicazioni per il dipendente…"
                maxLength={2000}
                {...bind('notes')}
              />
            </Field>
          )}
          {error && (
            <div className="ui-form__wide">
              <InlineAlert>{error}</InlineAlert>
            </div>
          )}
        </form>
      </Modal>
      <ConfirmDialog
        question={confirming ? 'Eliminare questo turno?' : null}
        confirmLabel="Elimina"
        onConfirm={remove}
        onCancel={() => {
          setConfirming(false);
        }}
      />
    </>
  );
}
