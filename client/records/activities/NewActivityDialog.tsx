import { todayIsoDate } from '../../core/format';
import { useWorkspace } from '../../core/workspace';
import {
  DateField,
  Field,
  FormDialog,
  Select,
  TextInput,
  recordDialog,
  useFormState,
  useSaveAction,
} from '../../ui/kit';
import { ActivityService } from './ActivityService';
import { newActivityBody, newActivityForm, type NewActivityForm } from './activityForm';
import { PrioritySelect } from './PrioritySelect';
import type { ActivityRecord } from './types';

export interface NewActivityDialogProps {
  open: boolean;
  onClose: () => void;
  /** The company chosen at opening; the active company when not given. */
  defaultCompanyId?: string | null;
  /** YYYY-MM-DD chosen at opening; today when not given. */
  defaultDueDate?: string | null;
  onCreated: (activity: ActivityRecord) => void;
}

/** Creates an activity; every opening starts from the defaults. */
export const NewActivityDialog = recordDialog(NewActivityEditor, () => undefined);

function NewActivityEditor({
  defaultCompanyId,
  defaultDueDate,
  onClose,
  onCreated,
}: NewActivityDialogProps) {
  const { companies, activeCompanyId } = useWorkspace();
  const { form, setField, bind } = useFormState<NewActivityForm>(() =>
    newActivityForm(defaultCompanyId || activeCompanyId, defaultDueDate || todayIsoDate()),
  );
  const { saving, error, save } = useSaveAction('Impossibile creare l’attività.');

  const submit = () => {
    void save(async () => {
      const created = await ActivityService.create(newActivityBody(form));
      onCreated(created);
      onClose();
    });
  };

  return (
    <FormDialog
      title="Nuova attività"
      description="Aggiungi un promemoria con scadenza, priorità e responsabile."
      submitLabel="Crea attività"
      savingLabel="Creazione…"
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field label="Società" className="ui-form__wide">
        <Select {...bind('companyId')}>
          {companies.map((company) => (
            <option key={company.id} value={company.id}>
              {company.name}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Titolo" className="ui-form__wide">
        <TextInput
          placeholder="Es. Richiamare il cliente per conferma ordine"
          autoComplete="off"
          maxLength={200}
          {...bind('title')}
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
        <PrioritySelect {...bind('priority')} />
      </Field>
      <Field label="Responsabile" className="ui-form__wide">
        <TextInput
          placeholder="Nome e cognome"
          autoComplete="off"
          maxLength={120}
          {...bind('assignee')}
        />
      </Field>
    </FormDialog>
  );
}
