import type { Store } from '../../core/workspace';
import { Field, Select, TextInput } from '../../ui/kit';
import { CreationDialog } from './CreationDialog';
import type { QuickEmployeeForm } from './timeClock';

export interface QuickEmployeeDialogProps {
  form: QuickEmployeeForm;
  onChange: (change: Partial<QuickEmployeeForm>) => void;
  /** The active locations. */
  stores: readonly Store[];
  busy: boolean;
  error: string | null;
  onClose: () => void;
  onSubmit: () => void;
}

/** A new employee in a few fields, with the PIN for the kiosk; the full editor has the rest. */
export function QuickEmployeeDialog({
  form,
  onChange,
  stores,
  busy,
  error,
  onClose,
  onSubmit,
}: QuickEmployeeDialogProps) {
  const text = (key: Exclude<keyof QuickEmployeeForm, 'storeId'>) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => {
      onChange({ [key]: event.target.value });
    },
  });
  return (
    <CreationDialog
      title="Nuovo dipendente"
      description="Il PIN viene salvato come hash e serve per timbrare sul kiosk."
      submitLabel="Crea dipendente"
      busyLabel="Creazione…"
      busy={busy}
      error={error}
      onClose={onClose}
      onSubmit={onSubmit}
    >
      <Field label="Codice dipendente">
        <TextInput placeholder="M001" {...text('employeeCode')} />
      </Field>
      <Field label="PIN" hint="Minimo 4 caratteri. Può essere lasciato vuoto.">
        <TextInput placeholder="1234" autoComplete="off" {...text('pin')} />
      </Field>
      <Field label="Nome">
        <TextInput {...text('firstName')} />
      </Field>
      <Field label="Cognome">
        <TextInput {...text('lastName')} />
      </Field>
      <Field label="Ruolo">
        <TextInput placeholder="Es. Barista, Cuoco, Responsabile" {...text('jobTitle')} />
      </Field>
      <Field label="Sede">
        <Select
          value={form.storeId}
          onChange={(event) => {
            onChange({ storeId: event.target.value });
          }}
        >
          {stores.map((store) => (
            <option key={store.id} value={store.id}>
              {store.name}
            </option>
          ))}
        </Select>
      </Field>
    </CreationDialog>
  );
}
