import { useState } from 'react';
import { withCurrencySymbol } from '../../core/format';
import {
  DateField,
  Field,
  FormDialog,
  Select,
  TextArea,
  TextInput,
  useCompanySave,
  useFormState,
} from '../../ui/kit';
import { StaffService, type PayProfile } from '../staff';
import { payFormFrom, payProfileBody, type FieldErrors, type PayForm } from './sheetForm';

export interface PaySchemeDialogProps {
  open: boolean;
  employeeId: string;
  fullName: string;
  /** The loaded pay profile; null when the employee has none. */
  payProfile: PayProfile | null;
  onClose: () => void;
  onSaved: () => void;
}

const SCHEMES = [
  { value: 'manual', label: 'Manuale (solo voci inserite)' },
  { value: 'fixed', label: 'Fisso mensile' },
  { value: 'daily', label: 'Bonus giornaliero' },
  { value: 'mixed', label: 'Misto (fisso + bonus)' },
];

const FREQUENCIES = [
  { value: 'monthly', label: 'Mensile' },
  { value: 'weekly', label: 'Settimanale' },
];

/** How one employee is paid: scheme, amounts, frequency, pay day and validity. */
export function PaySchemeDialog(props: PaySchemeDialogProps) {
  if (!props.open) return null;
  return <PaySchemeEditor {...props} />;
}

/** The choices, with the current value kept when the server sent one the form does not know. */
function withCurrent(options: typeof SCHEMES, current: string) {
  return options.some((option) => option.value === current)
    ? options
    : [...options, { value: current, label: current }];
}

function PaySchemeEditor({
  employeeId,
  fullName,
  payProfile,
  onClose,
  onSaved,
}: PaySchemeDialogProps) {
  const { form, setField, bind } = useFormState<PayForm>(() => payFormFrom(payProfile));
  const [errors, setErrors] = useState<FieldErrors<keyof PayForm>>({});
  const { saving, error, submit } = useCompanySave('Impossibile salvare lo schema.', () => {
    onSaved();
    onClose();
  });

  const save = () => {
    const result = payProfileBody(form);
    if (!result.ok) {
      setErrors(result.errors);
      return;
    }
    setErrors({});
    submit((companyId) => StaffService.updatePayProfile(companyId, employeeId, result.body));
  };

  return (
    <FormDialog
      title="Schema di pagamento"
      description={fullName}
      submitLabel="Salva schema"
      saving={saving}
      error={error}
      onClose={onClose}
      onSubmit={save}
    >
      <Field label="Schema" className="ui-form__wide">
        <Select {...bind('scheme')}>
          {withCurrent(SCHEMES, form.scheme).map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field
        label={withCurrencySymbol('Importo mensile (€)')}
        hint="Usato dagli schemi fisso e misto."
        error={errors.monthlyAmount}
      >
        <TextInput
          inputMode="decimal"
          autoComplete="off"
          placeholder="0,00"
          {...bind('monthlyAmount')}
        />
      </Field>
      <Field
        label={withCurrencySymbol('Bonus giornaliero (€)')}
        hint="Usato se il tipo turno non ha un bonus proprio."
        error={errors.dailyBonus}
      >
        <TextInput
          inputMode="decimal"
          autoComplete="off"
          placeholder="0,00"
          {...bind('dailyBonus')}
        />
      </Field>
      <Field label="Frequenza">
        <Select {...bind('frequency')}>
          {withCurrent(FREQUENCIES, form.frequency).map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Giorno di paga" hint="1–31." error={errors.payDay}>
        <TextInput inputMode="numeric" autoComplete="off" placeholder="15" {...bind('payDay')} />
      </Field>
      <DateField
        label="Valido dal"
        value={form.validFrom}
        onChange={(value) => {
          setField('validFrom', value);
        }}
      />
      <DateField
        label="Valido al"
        value={form.validTo}
        onChange={(value) => {
          setField('validTo', value);
        }}
      />
      <Field label="Note" className="ui-form__wide">
        <TextArea rows={2} {...bind('notes')} />
      </Field>
    </FormDialog>
  );
}
