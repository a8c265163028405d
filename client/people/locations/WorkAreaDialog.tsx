import {
  CheckField,
  Field,
  FormDialog,
  TextInput,
  recordDialog,
  useCompanySave,
  useFormState,
} from '../../ui/kit';
import { LocationService } from './LocationService';
import type { WorkArea } from './types';
import { workAreaBody, workAreaFormFrom, type WorkAreaForm } from './workAreaForm';

export interface WorkAreaDialogProps {
  open: boolean;
  locationId: string;
  /** The area to edit; none creates a new one. */
  area?: WorkArea | null;
  onClose: () => void;
  onSaved: () => void;
}

/** Creates or edits a work area of a location. */
export const WorkAreaDialog = recordDialog(WorkAreaEditor, (props) => props.area?.id);

function WorkAreaEditor({ locationId, area = null, onClose, onSaved }: WorkAreaDialogProps) {
  const { form, setField, bind } = useFormState<WorkAreaForm>(() => workAreaFormFrom(area));
  const {
    saving,
    error,
    submit: saveWith,
  } = useCompanySave('Impossibile salvare l’area di lavoro.', () => {
    onSaved();
    onClose();
  });

  const submit = () => {
    const body = workAreaBody(form);
    saveWith((companyId) =>
      area
        ? LocationService.updateWorkArea(companyId, locationId, area.id, body)
        : LocationService.createWorkArea(companyId, locationId, body),
    );
  };

  return (
    <FormDialog
      title={area ? 'Modifica area di lavoro' : 'Nuova area di lavoro'}
      description="Area operativa della sede, ad esempio Bar, Sala, Cucina, Cassa o Magazzino."
      submitLabel="Salva area"
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field label="Codice">
        <TextInput
          placeholder="BAR"
          autoComplete="off"
          maxLength={20}
          value={form.code}
          onChange={(event) => {
            setField('code', event.target.value.toUpperCase());
          }}
        />
      </Field>
      <Field label="Nome">
        <TextInput placeholder="Bar" autoComplete="off" maxLength={100} {...bind('name')} />
      </Field>
      <Field label="Ordine" hint="Più basso compare prima.">
        <TextInput type="number" inputMode="numeric" {...bind('sortOrder')} />
      </Field>
      <CheckField
        label="Stato"
        text="Area attiva"
        checked={form.isActive}
        onChange={(isActive) => {
          setField('isActive', isActive);
        }}
      />
    </FormDialog>
  );
}
