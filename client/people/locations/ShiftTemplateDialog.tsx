import { useId } from 'react';
import { useWorkspace } from '../../core/workspace';
import {
  CheckField,
  cx,
  Field,
  FormDialog,
  Select,
  TextInput,
  TimeField,
  useFormState,
  useSaveAction,
} from '../../ui/kit';
import { LocationService } from './LocationService';
import { crossesMidnight, toggleWeekday, WEEKDAY_NAMES } from './schedule';
import {
  shiftTemplateBody,
  shiftTemplateFormFrom,
  TEMPLATE_FAMILIES,
  type ShiftTemplateForm,
} from './shiftTemplateForm';
import type { ShiftTemplate } from './types';

export interface ShiftTemplateDialogProps {
  open: boolean;
  locationId: string;
  /** The template to edit; none creates a new one. */
  template?: ShiftTemplate | null;
  onClose: () => void;
  onSaved: () => void;
}

/** Creates or edits a shift template of a location. */
export function ShiftTemplateDialog(props: ShiftTemplateDialogProps) {
  if (!props.open) return null;
  return <ShiftTemplateEditor key={props.template?.id ?? ''} {...props} />;
}

function ShiftTemplateEditor({
  locationId,
  template = null,
  onClose,
  onSaved,
}: ShiftTemplateDialogProps) {
  const { activeCompanyId } = useWorkspace();
  const {
    form,
    setField,
    bind: text,
  } = useFormState<ShiftTemplateForm>(() => shiftTemplateFormFrom(template));
  const { saving, error, save } = useSaveAction('Impossibile salvare il turno.');
  const daysId = useId();
  const knownFamily = TEMPLATE_FAMILIES.some((family) => family.value === form.family);

  const submit = () => {
    if (activeCompanyId === '') return;
    const body = shiftTemplateBody(form);
    void save(async () => {
      if (template) {
        await LocationService.updateShiftTemplate(activeCompanyId, locationId, template.id, body);
      } else {
        await LocationService.createShiftTemplate(activeCompanyId, locationId, body);
      }
      onSaved();
      onClose();
    });
  };

  return (
    <FormDialog
      title={template ? 'Modifica turno' : 'Nuovo turno della sede'}
      description="Modello riutilizzabile per pianificare i turni: nome, orario e giorni della settimana."
      submitLabel="Salva turno"
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field label="Nome" hint="Es. Mattina, Pomeriggio, Notturno.">
        <TextInput placeholder="Mattina" autoComplete="off" maxLength={100} {...text('name')} />
      </Field>
      <Field label="Tipo" hint="Turno staff oppure turno cassa (fiscale).">
        <Select {...text('family')}>
          {TEMPLATE_FAMILIES.map((family) => (
            <option key={family.value} value={family.value}>
              {family.label}
            </option>
          ))}
          {!knownFamily && <option value={form.family}>{form.family}</option>}
        </Select>
      </Field>
      <TimeField
        label="Inizio"
        value={form.startTime}
        onChange={(startTime) => {
          setField('startTime', startTime);
        }}
      />
      <TimeField
        label="Fine"
        value={form.endTime}
        onChange={(endTime) => {
          setField('endTime', endTime);
        }}
      />
      <Field label="Pausa (minuti)">
        <TextInput type="number" inputMode="numeric" min={0} {...text('breakMinutes')} />
      </Field>
      <CheckField
        label="Stato"
        text="Turno attivo"
        checked={form.isActive}
        onChange={(isActive) => {
          setField('isActive', isActive);
        }}
      />
      <div className="ui-field ui-form__wide" role="group" aria-labelledby={`${daysId}label`}>
        <span id={`${daysId}label`} className="ui-field__label">
          Giorni
        </span>
        <div className="locations-days">
          {WEEKDAY_NAMES.map((name, index) => {
            const day = index + 1;
            const on = form.weekdays.includes(day);
            return (
              <button
                key={name}
                type="button"
                aria-pressed={on}
                className={cx('locations-day', on && 'is-pressed')}
                onClick={() => {
                  setField('weekdays', toggleWeekday(form.weekdays, day));
                }}
              >
                {name}
              </button>
            );
          })}
        </div>
        <p className="ui-field__hint">
          {crossesMidnight(form.startTime, form.endTime)
            ? 'Il turno termina il giorno successivo.'
            : 'Giorni in cui il turno può essere pianificato.'}
        </p>
      </div>
    </FormDialog>
  );
}
