import { useId } from 'react';
import { useWorkspace } from '../../core/workspace';
import {
  Button,
  Field,
  InlineAlert,
  Modal,
  TextInput,
  useFormState,
  useSaveAction,
} from '../../ui/kit';
import { StaffService, type EmployeeProfile } from '../staff';
import { bankBody, bankFormFrom, type BankForm } from './sheetForm';

export interface EmployeeBankDialogProps {
  open: boolean;
  employeeId: string;
  fullName: string;
  profile: EmployeeProfile | null;
  onClose: () => void;
  /** After a verification the bank accepted. */
  onVerified: () => void;
}

const FAILED = 'Verifica IBAN non riuscita.';

/** Verifies the employee's IBAN through the bank and stores it with the beneficiary address. */
export function EmployeeBankDialog(props: EmployeeBankDialogProps) {
  if (!props.open) return null;
  return <BankEditor {...props} />;
}

function BankEditor({
  employeeId,
  fullName,
  profile,
  onClose,
  onVerified,
}: EmployeeBankDialogProps) {
  const formId = useId();
  const { activeCompanyId } = useWorkspace();
  const { form, setField, bind } = useFormState<BankForm>(() => bankFormFrom(profile));
  const { saving, error, save } = useSaveAction(FAILED);
  const upper = (key: keyof BankForm, limit?: number) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => {
      const value = event.target.value.toUpperCase();
      setField(key, limit === undefined ? value : value.slice(0, limit));
    },
  });

  const verify = () => {
    if (activeCompanyId === '' || saving) return;
    void save(async () => {
      await StaffService.verifyBankAccount(activeCompanyId, employeeId, bankBody(form));
      onVerified();
      onClose();
    });
  };

  return (
    <Modal
      open
      onClose={onClose}
      title="Dati bancari dipendente"
      description={`${fullName} · verifica IBAN e indirizzo`}
      className="ui-dialog"
      footer={
        <>
          <Button variant="secondary" disabled={saving} onClick={onClose}>
            Annulla
          </Button>
          <Button type="submit" form={formId} disabled={saving}>
            {saving ? 'Verifica…' : 'Verifica con Revolut'}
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
          verify();
        }}
      >
        <Field label="IBAN" className="ui-form__wide">
          <TextInput
            className="record-mono"
            autoComplete="off"
            placeholder="IT60X0542811101000000123456"
            {...upper('iban')}
          />
        </Field>
        <Field label="BIC / SWIFT" hint="Opzionale per SEPA.">
          <TextInput
            className="record-mono"
            autoComplete="off"
            placeholder="UNCRITMM"
            {...upper('bic')}
          />
        </Field>
        <Field label="Indirizzo del dipendente">
          <TextInput
            autoComplete="off"
            placeholder="Via e numero civico"
            {...bind('addressLine1')}
          />
        </Field>
        <Field label="Indirizzo (riga 2)" hint="Opzionale">
          <TextInput autoComplete="off" {...bind('addressLine2')} />
        </Field>
        <Field label="Città">
          <TextInput autoComplete="off" {...bind('city')} />
        </Field>
        <Field label="CAP">
          <TextInput autoComplete="off" {...bind('postalCode')} />
        </Field>
        <Field label="Paese">
          <TextInput autoComplete="off" maxLength={2} {...upper('country', 2)} />
        </Field>
        <p className="ui-muted ui-form__wide">
          La verifica viene eseguita tramite Revolut Business API. L’indirizzo è richiesto solo per
          alcune destinazioni: se serve, Revolut lo segnala. Se modifichi l’IBAN, la verifica
          precedente viene annullata.
        </p>
        {error && (
          <div className="ui-form__wide">
            <InlineAlert>{error}</InlineAlert>
          </div>
        )}
      </form>
    </Modal>
  );
}
