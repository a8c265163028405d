import { useState, type ReactNode } from 'react';
import { withCurrencySymbol } from '../../core/format';
import {
  DateField,
  Field,
  FormDialog,
  TextArea,
  TextInput,
  useCompanySave,
  useFormState,
} from '../../ui/kit';
import { StaffService, type EmployeeProfile } from '../staff';
import { profileBody, sheetFormFrom, type FieldErrors, type SheetForm } from './sheetForm';

export interface EmployeeSheetDialogProps {
  open: boolean;
  employeeId: string;
  fullName: string;
  /** The loaded profile; null when the employee has none (or it could not be loaded). */
  profile: EmployeeProfile | null;
  onClose: () => void;
  /** After a successful save, before the dialog closes. */
  onSaved: () => void;
}

/** Extended personal data, bank coordinates, permit, extension and agreement of one employee. */
export function EmployeeSheetDialog(props: EmployeeSheetDialogProps) {
  if (!props.open) return null;
  return <SheetEditor {...props} />;
}

function Heading({ children }: { children: ReactNode }) {
  return <h3 className="record-form__heading ui-form__wide">{children}</h3>;
}

const upper = (text: string) => text.toUpperCase();

function SheetEditor({
  employeeId,
  fullName,
  profile,
  onClose,
  onSaved,
}: EmployeeSheetDialogProps) {
  const { form, setField, bind } = useFormState<SheetForm>(() => sheetFormFrom(profile));
  const [errors, setErrors] = useState<FieldErrors<keyof SheetForm>>({});
  const { saving, error, submit } = useCompanySave('Impossibile salvare la scheda.', () => {
    onSaved();
    onClose();
  });

  const save = () => {
    const result = profileBody(form);
    if (!result.ok) {
      setErrors(result.errors);
      return;
    }
    setErrors({});
    submit((companyId) => StaffService.updateEmployeeProfile(companyId, employeeId, result.body));
  };
  const text = (key: keyof SheetForm, label: string, extra: { wide?: boolean } = {}) => (
    <Field label={label} className={extra.wide ? 'ui-form__wide' : undefined}>
      <TextInput autoComplete="off" {...bind(key)} />
    </Field>
  );
  const upperText = (key: 'taxCode' | 'iban' | 'bic', label: string, wide = false) => (
    <Field label={label} className={wide ? 'ui-form__wide' : undefined}>
      <TextInput
        autoComplete="off"
        className={key === 'taxCode' ? undefined : 'record-mono'}
        value={form[key]}
        onChange={(event) => {
          setField(key, upper(event.target.value));
        }}
      />
    </Field>
  );
  const date = (key: keyof SheetForm, label: string) => (
    <DateField
      label={label}
      value={form[key]}
      onChange={(value) => {
        setField(key, value);
      }}
    />
  );
  const number = (
    key: keyof SheetForm,
    label: string,
    placeholder: string,
    mode: 'numeric' | 'decimal' = 'numeric',
  ) => (
    <Field label={label} error={errors[key]}>
      <TextInput inputMode={mode} autoComplete="off" placeholder={placeholder} {...bind(key)} />
    </Field>
  );

  return (
    <FormDialog
      title="Scheda dipendente completa"
      description={fullName}
      submitLabel="Salva scheda"
      submitIcon
      wide
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={save}
    >
      <Heading>Anagrafica</Heading>
      {date('birthDate', 'Data di nascita')}
      {text('birthPlace', 'Luogo di nascita')}
      {text('address', 'Indirizzo', { wide: true })}
      {upperText('taxCode', 'Codice fiscale')}
      {text('associationCode', 'Codice associazione')}
      {text('idCardNumber', "Carta d'identità")}
      {text('passportNumber', 'Passaporto')}
      <Field label="Note" className="ui-form__wide">
        <TextArea rows={2} {...bind('notes')} />
      </Field>

      <Heading>Coordinate bancarie</Heading>
      {upperText('iban', 'IBAN', true)}
      {text('bankName', 'Banca')}
      {upperText('bic', 'BIC')}

      <Heading>Contatti di emergenza</Heading>
      <div className="record-form__row ui-form__wide">
        {text('emergencyContactName', 'Contatto')}
        {text('emergencyContactRelation', 'Relazione')}
        {text('emergencyContactPhone', 'Numero')}
      </div>

      <Heading>Permesso di soggiorno</Heading>
      {text('residencePermitType', 'Tipo permesso')}
      {text('residencePermitNumber', 'Numero permesso')}
      {date('residencePermitIssuedAt', 'Data rilascio')}
      {date('residencePermitExpiresAt', 'Data validità')}
      {text('residencePermitReason', 'Motivo')}
      {text('residencePermitRenewal', 'Rinnovo')}

      <Heading>Proroga</Heading>
      {date('extensionFrom', 'Proroga da')}
      {date('extensionTo', 'Proroga a')}

      <Heading>Accordo</Heading>
      <div className="record-form__four ui-form__wide">
        {number('agreementStartMonth', 'Mese inizio', '1-12')}
        {number('agreementStartYear', 'Anno inizio', '2026')}
        {number('agreementEndMonth', 'Mese fine', '1-12')}
        {number('agreementEndYear', 'Anno fine', '2026')}
        {number('monthlyRate', withCurrencySymbol('Quotazione mensile (€)'), '0,00', 'decimal')}
        {number('shiftHours', 'Ore turno', '8', 'decimal')}
        {number('monthlyShifts', 'Turni mensili', '20')}
        <Field label="Note accordo" className="record-form__all">
          <TextArea rows={2} {...bind('agreementNotes')} />
        </Field>
      </div>
    </FormDialog>
  );
}
