import { useWorkspace } from '../../core/workspace';
import {
  CheckField,
  Field,
  FormDialog,
  TextInput,
  useFormState,
  useSaveAction,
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
export function WorkAreaDialog(props: WorkAreaDialogProps) {
  if (!props.open) return null;
  return <WorkAreaEditor key={props.area?.id ?? ''} {...props} />;
}

function WorkAreaEditor({ locationId, area = null, onClose, onSaved }: WorkAreaDialogProps) {
  const { activeCompanyId } = useWorkspace();
  const { form, setField, bind } = useFormState<WorkAreaForm>(() => workAreaFormFrom(area));
  const { saving, error, save } = useSaveAction('Impossibile salvare l’area di lavoro.');

  const submit = () => {
    if (activeCompanyId === '') return;
    const body = workAreaBody(form);
    void save(async () => {
      if (area) await LocationService.updateWorkArea(activeCompanyId, locationId, area.id, body);
      else await LocationService.createWorkArea(activeCompanyId, locationId, body);
      onSaved();
      onClose();
    });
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
