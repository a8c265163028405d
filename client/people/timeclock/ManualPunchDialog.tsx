import { useState } from 'react';
import { saveFailureText } from '../../core/api';
import type { Store } from '../../core/workspace';
import { Field, Select, TextArea, TextInput, useFormState } from '../../ui/kit';
import type { Employee } from '../staff';
import { CreationDialog } from './CreationDialog';
import {
  EVENT_TYPE_OPTIONS,
  employeeOptionLabel,
  localDateTimeText,
  manualPunchBody,
  punchableEmployees,
  type ManualPunchForm,
} from './timeClock';
import { TimeClockService } from './TimeClockService';

export const PUNCH_FAILED = 'Timbratura manuale non riuscita.';

export interface ManualPunchDialogProps {
  companyId: string;
  employees: readonly Employee[];
  /** The active locations. */
  stores: readonly Store[];
  /** The location the form starts on. */
  defaultStoreId: string;
  onClose: () => void;
  onSaved: () => void;
}

/** A punch entered by hand for an employee; the server records the signed-in user as its author. */
export function ManualPunchDialog({
  companyId,
  employees,
  stores,
  defaultStoreId,
  onClose,
  onSaved,
}: ManualPunchDialogProps) {
  const choices = punchableEmployees(employees);
  const { form, bind } = useFormState<ManualPunchForm>(() => ({
    employeeId: choices[0]?.id ?? '',
    storeId: defaultStoreId,
    eventType: 'clock_in',
    occurredAt: localDateTimeText(new Date()),
    note: '',
  }));
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = () => {
    const body = manualPunchBody(form);
    if (body === null) {
      setError(PUNCH_FAILED);
      return;
    }
    setSending(true);
    setError(null);
    TimeClockService.manualPunch(companyId, body).then(
      () => {
        setSending(false);
        onSaved();
      },
      (failure: unknown) => {
        setSending(false);
        setError(saveFailureText(failure, PUNCH_FAILED));
      },
    );
  };

  return (
    <CreationDialog
      title="Timbratura manuale"
      description="Inserisci una timbratura per un dipendente. L'operazione viene registrata con il tuo utente."
      submitLabel="Registra timbratura"
      busyLabel="Registrazione…"
      busy={sending}
      error={error}
      incomplete={form.employeeId === '' || form.storeId === '' || form.occurredAt === ''}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field label="Dipendente" className="ui-form__wide">
        <Select {...bind('employeeId')}>
          <option value="">Seleziona dipendente</option>
          {choices.map((employee) => (
            <option key={employee.id} value={employee.id}>
              {employeeOptionLabel(employee)}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Sede">
        <Select {...bind('storeId')}>
          {stores.map((store) => (
            <option key={store.id} value={store.id}>
              {store.name}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Tipo">
        <Select {...bind('eventType')}>
          {EVENT_TYPE_OPTIONS.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      </Field>
      <p className="ui-form__wide ui-muted timeclock-note">
        Tolvane Bar ed Enoteca Morsello sono i punti con lettore fisico. Le timbrature del Magazzino
        vengono registrate su Tolvane Bar.
      </p>
      <Field label="Data e ora">
        <TextInput type="datetime-local" {...bind('occurredAt')} />
      </Field>
      <Field label="Nota" className="ui-form__wide">
        <TextArea rows={2} placeholder="Motivo della timbratura manuale" {...bind('note')} />
      </Field>
    </CreationDialog>
  );
}
