import { useCallback, useId, useState } from 'react';
import { apiClient } from '../../core/api';
import { useResourceLoader } from '../../core/data';
import { useWorkspace } from '../../core/workspace';
import {
  Button,
  CheckField,
  CopyButton,
  Field,
  InlineAlert,
  Modal,
  SaveButtonLabel,
  Select,
  TextInput,
  useSaveAction,
} from '../../ui/kit';
import { accessAnswer, staffPaths, StaffService } from '../staff';
import {
  accessBody,
  accessFormFrom,
  accessLevels,
  generatePassword,
  needsProposal,
  withLevel,
  withStore,
  type AccessForm,
} from './accessForm';

export interface EmployeeAccessDialogProps {
  open: boolean;
  employeeId: string;
  onClose: () => void;
  /** After a successful save, with the server's message when it carries one. */
  onSaved: (message: string | null) => void;
}

const READ_FAILED = 'Impossibile leggere gli accessi.';
const SAVE_FAILED = 'Aggiornamento accesso non riuscito.';

/** The employee's app account, access level, locations and state. */
export function EmployeeAccessDialog(props: EmployeeAccessDialogProps) {
  if (!props.open) return null;
  return <AccessEditor {...props} />;
}

function AccessEditor({ employeeId, onClose, onSaved }: EmployeeAccessDialogProps) {
  const formId = useId();
  const { activeCompanyId, stores } = useWorkspace();
  const path =
    activeCompanyId === '' ? null : staffPaths.employeeAccess(activeCompanyId, employeeId);
  const fetcher = useCallback(
    async (target: string) => accessAnswer(await apiClient.get(target)),
    [],
  );
  const access = useResourceLoader(path, fetcher);
  const [form, setForm] = useState<AccessForm | null>(null);
  const [proposal, setProposal] = useState<string | null>(null);
  const [loadedRole, setLoadedRole] = useState<string | null>(null);
  if (form === null && access.data !== null) {
    const generated = needsProposal(access.data) ? generatePassword() : null;
    setProposal(generated);
    setLoadedRole(access.data.role);
    setForm(accessFormFrom(access.data, generated));
  }
  const { saving, error, save } = useSaveAction(SAVE_FAILED);
  const loading = form === null && access.error === null;

  const submit = () => {
    if (form === null || saving || activeCompanyId === '') return;
    void save(async () => {
      const message = await StaffService.updateAccess(
        activeCompanyId,
        employeeId,
        accessBody(form),
      );
      onSaved(message);
      onClose();
    });
  };
  const change = (next: AccessForm) => {
    setForm(next);
  };

  return (
    <Modal
      open
      onClose={onClose}
      title="Accessi del dipendente"
      description="Account, livello di accesso, sede e stato."
      className="ui-dialog"
      footer={
        <>
          <Button variant="secondary" disabled={saving} onClick={onClose}>
            Annulla
          </Button>
          <Button type="submit" form={formId} disabled={form === null || saving}>
            <SaveButtonLabel saving={saving} label="Salva accessi" />
          </Button>
        </>
      }
    >
      <form
        id={formId}
        className="ui-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          submit();
        }}
      >
        {loading && <p className="ui-muted ui-form__wide">Caricamento accessi.</p>}
        {form !== null && (
          <AccessFields
            form={form}
            proposal={proposal}
            loadedRole={loadedRole}
            stores={stores}
            onChange={change}
          />
        )}
        {form === null && access.error !== null && (
          <div className="ui-form__wide">
            <InlineAlert>{access.error || READ_FAILED}</InlineAlert>
          </div>
        )}
        {error && (
          <div className="ui-form__wide">
            <InlineAlert>{error}</InlineAlert>
          </div>
        )}
      </form>
    </Modal>
  );
}

interface AccessFieldsProps {
  form: AccessForm;
  proposal: string | null;
  loadedRole: string | null;
  stores: readonly { id: string; name: string }[];
  onChange: (form: AccessForm) => void;
}

function AccessFields({ form, proposal, loadedRole, stores, onChange }: AccessFieldsProps) {
  const manager = form.role === 'manager';
  return (
    <>
      <Field
        label="Email account"
        hint="Se l'utente non esiste viene creato. Lascia vuoto per scollegare."
        className="ui-form__wide"
      >
        <TextInput
          type="email"
          autoComplete="off"
          placeholder="nome.cognome@azienda.it"
          value={form.email}
          onChange={(event) => {
            onChange({ ...form, email: event.target.value });
          }}
        />
      </Field>
      <Field
        label="Password"
        hint="Serve solo per un nuovo account o per reimpostarla. Se la lasci vuota non cambia."
        className="ui-form__wide"
      >
        <TextInput
          type="text"
          autoComplete="off"
          placeholder="Nuova password (facoltativa)"
          value={form.password}
          onChange={(event) => {
            onChange({ ...form, password: event.target.value });
          }}
        />
      </Field>
      {proposal !== null && (
        <CopyButton
          className="ui-form__wide"
          text={proposal}
          label="Copia"
          copiedText="Password copiata."
          failedText="Copia non riuscita: seleziona la password e copiala a mano."
        >
          <span className="record-mono">Password generata: {proposal}</span>
        </CopyButton>
      )}
      <Field label="Livello di accesso">
        <Select
          value={form.role}
          onChange={(event) => {
            onChange(withLevel(form, event.target.value));
          }}
        >
          {accessLevels(loadedRole).map((level) => (
            <option key={level.value} value={level.value}>
              {level.label}
            </option>
          ))}
        </Select>
      </Field>
      <CheckField
        label="Stato accesso"
        text="Account attivo"
        checked={form.active}
        onChange={(active) => {
          onChange({ ...form, active });
        }}
      />
      {manager ? (
        <Field
          label="Sede gestita"
          hint="Entra nell'area Manager e vede solo questa sede."
          className="ui-form__wide"
        >
          <Select
            value={form.storeIds[0] ?? ''}
            onChange={(event) => {
              const chosen = event.target.value;
              onChange({ ...form, storeIds: chosen === '' ? [] : [chosen] });
            }}
          >
            <option value="">Scegli la sede</option>
            {stores.map((store) => (
              <option key={store.id} value={store.id}>
                {store.name}
              </option>
            ))}
          </Select>
        </Field>
      ) : (
        <fieldset className="record-stores ui-form__wide">
          <legend className="ui-field__label">Sedi di lavoro</legend>
          <p className="ui-muted">Dove il dipendente può timbrare.</p>
          {stores.length === 0 ? (
            <p className="ui-muted">Nessuna sede configurata.</p>
          ) : (
            stores.map((store) => (
              <label key={store.id} className="ui-check">
                <input
                  type="checkbox"
                  className="ui-checkbox"
                  checked={form.storeIds.includes(store.id)}
                  onChange={(event) => {
                    onChange(withStore(form, store.id, event.target.checked));
                  }}
                />
                {store.name}
              </label>
            ))
          )}
        </fieldset>
      )}
    </>
  );
}
