import { useId } from 'react';
import {
  CheckField,
  cx,
  Field,
  FormDialog,
  Select,
  TextInput,
  TimeField,
  recordDialog,
  useCompanySave,
  useFormState,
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
export const ShiftTemplateDialog = recordDialog(ShiftTemplateEditor, (props) => props.template?.id);

function ShiftTemplateEditor({
  locationId,
  template = null,
  onClose,
  onSaved,
}: ShiftTemplateDialogProps) {
  const {
    form,
    setField,
    bind: text,
  } = useFormState<ShiftTemplateForm>(() => shiftTemplateFormFrom(template));
  const {
    saving,
    error,
    submit: saveWith,
  } = useCompanySave('Impossibile salvare il turno.', () => {
    onSaved();
    onClose();
  });
  const daysId = useId();
  const knownFamily = TEMPLATE_FAMILIES.some((family) => family.value === form.family);

  const submit = () => {
    const body = shiftTemplateBody(form);
    saveWith((companyId) =>
      template
        ? LocationService.updateShiftTemplate(companyId, locationId, template.id, body)
        : LocationService.createShiftTemplate(companyId, locationId, body),
    );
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
