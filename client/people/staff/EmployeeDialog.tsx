import { useResourceLoader } from '../../core/data';
import { useWorkspace, type Store } from '../../core/workspace';
import {
  DateField,
  Field,
  FormDialog,
  Select,
  TextInput,
  useFormState,
  useSaveAction,
} from '../../ui/kit';
import { EMPLOYEE_STATUS_OPTIONS } from './employeeLabels';
import { employeeBody, employeeFormFrom, toggleStore, type EmployeeForm } from './employeeForm';
import { jobTitleLabels, jobTitleOptions } from './jobTitles';
import { StaffService } from './StaffService';
import type { Employee } from './types';

/** The server's length limits, so a box takes no more than will be saved. */
const MAX_LENGTH = { code: 50, name: 100, email: 254, phone: 50, pin: 64 } as const;

export interface EmployeeDialogProps {
  open: boolean;
  /** The employee to edit; none creates a new one. */
  employee?: Employee | null;
  onClose: () => void;
  /** Called with the server's answer after a successful save, before the dialog closes. */
  onSaved: (employee: Employee | null) => void;
}

const SAVE_FAILED = 'Impossibile salvare il dipendente.';

function storeCode(store: Store): string {
  return typeof store.code === 'string' ? store.code : '';
}

/**
 * Creates or edits the core data of one employee. The form is rebuilt from the
 * employee each time the dialog opens; checks are the server's, and a refusal is
 * shown under the fields with every typed value kept.
 */
export function EmployeeDialog(props: EmployeeDialogProps) {
  if (!props.open) return null;
  return <EmployeeEditor key={props.employee?.id ?? ''} {...props} />;
}

function EmployeeEditor({ employee = null, onClose, onSaved }: EmployeeDialogProps) {
  const { activeCompanyId, stores } = useWorkspace();
  const lookups = useResourceLoader<unknown>('/lookups');
  const {
    form,
    setField: set,
    bind: text,
  } = useFormState<EmployeeForm>(() => employeeFormFrom(employee));
  const { saving, error, save } = useSaveAction(SAVE_FAILED);

  const activeStores = stores.filter((store) => store.isActive);
  const titles = jobTitleOptions(jobTitleLabels(lookups.data), form.jobTitle);
  const knownStatus = EMPLOYEE_STATUS_OPTIONS.some((option) => option.value === form.status);

  const submit = () => {
    if (activeCompanyId === '') return;
    const body = employeeBody(form, employee);
    void save(async () => {
      const saved = employee
        ? await StaffService.updateEmployee(activeCompanyId, employee.id, body)
        : await StaffService.createEmployee(activeCompanyId, body);
      onSaved(saved);
      onClose();
    });
  };

  return (
    <FormDialog
      title={employee ? 'Modifica dipendente' : 'Nuovo dipendente'}
      description="Anagrafica staff e assegnazione agli store della società attiva."
      submitLabel="Salva dipendente"
      submitIcon
      wide
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field label="Codice dipendente">
        <TextInput
          placeholder="M005"
          autoComplete="off"
          maxLength={MAX_LENGTH.code}
          {...text('employeeCode')}
        />
      </Field>
      <Field label="Codice INPS" hint="Matricola INPS del dipendente.">
        <TextInput
          placeholder="Codice INPS"
          autoComplete="off"
          maxLength={MAX_LENGTH.code}
          {...text('inpsCode')}
        />
      </Field>
      <Field label="Stato">
        <Select {...text('status')}>
          {EMPLOYEE_STATUS_OPTIONS.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
          {!knownStatus && <option value={form.status}>{form.status}</option>}
        </Select>
      </Field>
      <Field label="Nome">
        <TextInput autoComplete="off" maxLength={MAX_LENGTH.name} {...text('firstName')} />
      </Field>
      <Field label="Cognome">
        <TextInput autoComplete="off" maxLength={MAX_LENGTH.name} {...text('lastName')} />
      </Field>
      <Field label="Email">
        <TextInput
          type="email"
          placeholder="nome.cognome@azienda.it"
          autoComplete="off"
          maxLength={MAX_LENGTH.email}
          {...text('email')}
        />
      </Field>
      <Field label="Telefono">
        <TextInput
          placeholder="+39 ..."
          autoComplete="off"
          maxLength={MAX_LENGTH.phone}
          {...text('phone')}
        />
      </Field>
      <Field
        label="Ruolo / mansione"
        hint="Cosa fa il dipendente in azienda. Obbligatorio per i nuovi dipendenti."
        className="ui-form__wide"
      >
        <Select {...text('jobTitle')}>
          {titles.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      </Field>
      <DateField
        label="Data assunzione"
        value={form.hiredAt}
        onChange={(value) => {
          set('hiredAt', value);
        }}
      />
      <Field
        label="PIN timbrature"
        hint={
          employee
            ? 'Lascia vuoto per non cambiare. Compila per sostituirlo.'
            : 'Minimo 4 caratteri.'
        }
      >
        <TextInput
          autoComplete="off"
          placeholder={employee?.hasPin ? '••••' : '1234'}
          maxLength={MAX_LENGTH.pin}
          {...text('pin')}
        />
      </Field>
      <fieldset className="ui-form__wide ui-checklist">
        <legend className="ui-field__label">Store assegnati</legend>
        {activeStores.length === 0 ? (
          <p className="ui-muted">Nessuno store attivo.</p>
        ) : (
          activeStores.map((store) => (
            <label key={store.id} className="ui-check">
              <input
                type="checkbox"
                className="ui-checkbox"
                checked={form.storeIds.includes(store.id)}
                onChange={() => {
                  set('storeIds', toggleStore(form.storeIds, store.id));
                }}
              />
              {`${store.name} (${storeCode(store)})`}
            </label>
          ))
        )}
      </fieldset>
    </FormDialog>
  );
}
