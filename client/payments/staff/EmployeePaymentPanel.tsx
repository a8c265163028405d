import { Field, Select, TextInput } from '../../ui/kit';
import { PAYMENT_TYPES, paymentTypeWizardLabel } from '../shared';
import type { PaymentForm } from './wizard';
import type { EmployeeChoice } from './employeeChoices';

interface EmployeePaymentPanelProps {
  form: PaymentForm;
  onChange: (change: Partial<PaymentForm>) => void;
  employees: readonly EmployeeChoice[];
  /** The "Tipo pagamento" field (not for a payslip, always a salary). */
  showType: boolean;
}

/** One employee's payment: who, why, how much and the reference. */
export function EmployeePaymentPanel({
  form,
  onChange,
  employees,
  showType,
}: EmployeePaymentPanelProps) {
  return (
    <>
      <Field label="Dipendente">
        <Select
          value={form.employeeId}
          onChange={(event) => {
            onChange({ employeeId: event.target.value });
          }}
        >
          <option value="">Seleziona…</option>
          {employees.map((employee) => (
            <option key={employee.id} value={employee.id}>
              {employee.label}
            </option>
          ))}
        </Select>
      </Field>
      {showType && (
        <Field label="Tipo pagamento">
          <Select
            value={form.paymentType}
            onChange={(event) => {
              onChange({ paymentType: event.target.value as PaymentForm['paymentType'] });
            }}
          >
            {PAYMENT_TYPES.map((type) => (
              <option key={type} value={type}>
                {paymentTypeWizardLabel(type)}
              </option>
            ))}
          </Select>
        </Field>
      )}
      <Field label="Importo">
        <TextInput
          inputMode="decimal"
          placeholder="0,00"
          value={form.amount}
          onChange={(event) => {
            onChange({ amount: event.target.value });
          }}
        />
      </Field>
      <Field label="Riferimento" hint="Opzionale.">
        <TextInput
          placeholder="Bonifico, ricevuta, mese…"
          value={form.reference}
          onChange={(event) => {
            onChange({ reference: event.target.value });
          }}
        />
      </Field>
    </>
  );
}
