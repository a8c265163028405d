import {
  parseDecimalToCents,
  parseOptionalAmount,
  INVALID_AMOUNT_MESSAGE,
} from '../../core/format';
import type { FiscalYear } from '../../core/workspace';
import {
  centsToCommaText,
  type EmployeePaymentItem,
  type PaymentMethod,
  type PaymentType,
  type PayrollPreviewEntry,
} from '../shared';

export type WizardKind = 'single' | 'manual_batch' | 'monthly' | 'manual_payslip';

export const WIZARD_KINDS: readonly { kind: WizardKind; title: string; description: string }[] = [
  {
    kind: 'single',
    title: 'Pagamento singolo',
    description: 'Un dipendente. Scegli cash oppure bonifico IBAN.',
  },
  {
    kind: 'manual_batch',
    title: 'Multiplo manuale',
    description: 'Più dipendenti, importi manuali, un unico bonifico IBAN.',
  },
  {
    kind: 'monthly',
    title: 'Busta paga mensile',
    description: 'Tutti o alcuni dipendenti, importi dal profilo retributivo.',
  },
  {
    kind: 'manual_payslip',
    title: 'Busta paga manuale',
    description: 'Una busta paga inserita a mano, cash o IBAN.',
  },
];

export function kindTitle(kind: WizardKind): string {
  return WIZARD_KINDS.find((entry) => entry.kind === kind)?.title ?? '';
}

export interface PaymentForm {
  employeeId: string;
  paymentType: PaymentType;
  /** As typed. */
  amount: string;
  reference: string;
}

export interface MonthlySelection {
  selected: boolean;
  amount: string;
  method: PaymentMethod;
}

export type MonthlySelections = Readonly<Record<string, MonthlySelection>>;

export interface WizardForm {
  month: string;
  /** For `single` and `manual_payslip`. */
  method: PaymentMethod;
  single: PaymentForm;
  payslip: PaymentForm;
  rows: PaymentForm[];
  monthly: MonthlySelections;
  secondApprover: string;
}

export const emptyPayment = (paymentType: PaymentType = 'bonus'): PaymentForm => ({
  employeeId: '',
  paymentType,
  amount: '',
  reference: '',
});

/** The form as the wizard opens: the default month, transfers, empty forms and one empty row. */
export function freshWizardForm(month: string): WizardForm {
  return {
    month,
    method: 'bank',
    single: emptyPayment(),
    payslip: emptyPayment('salary'),
    rows: [emptyPayment()],
    monthly: {},
    secondApprover: '',
  };
}

/** A payment to make: (employee, type, amount, reference, method). */
export interface Payment {
  employeeId: string;
  paymentType: PaymentType;
  amountCents: number;
  /** The amount as typed, to tell an ambiguous one. */
  amountText: string;
  reference: string | null;
  method: PaymentMethod;
}

function trimmedOrNull(text: string): string | null {
  const value = text.trim();
  return value === '' ? null : value;
}

function payment(form: PaymentForm, method: PaymentMethod, type = form.paymentType): Payment {
  return {
    employeeId: form.employeeId,
    paymentType: type,
    amountCents: parseDecimalToCents(form.amount),
    amountText: form.amount,
    reference: trimmedOrNull(form.reference),
    method,
  };
}

/** The payments a kind's form makes, in the order shown. */
export function buildPayments(
  kind: WizardKind,
  form: WizardForm,
  preview: readonly PayrollPreviewEntry[],
): Payment[] {
  switch (kind) {
    case 'single':
      return [payment(form.single, form.method)];
    case 'manual_payslip':
      return [payment(form.payslip, form.method, 'salary')];
    case 'manual_batch':
      return form.rows.map((row) => payment(row, 'bank'));
    case 'monthly':
      return preview.flatMap((entry) => {
        const selection = form.monthly[entry.employeeId];
        if (!selection?.selected) return [];
        return [
          {
            employeeId: entry.employeeId,
            paymentType: 'salary' as const,
            amountCents: parseDecimalToCents(selection.amount),
            amountText: selection.amount,
            reference: null,
            method: selection.method,
          },
        ];
      });
  }
}

/** "Totale pagamento": the amount, the sum of the rows or of the selected employees. */
export function wizardTotal(
  kind: WizardKind,
  form: WizardForm,
  preview: readonly PayrollPreviewEntry[],
): number {
  return buildPayments(kind, form, preview).reduce((sum, item) => sum + item.amountCents, 0);
}

/** The first rule the payments break, or null when they can be sent. */
export function paymentsError(payments: readonly Payment[]): string | null {
  if (payments.length === 0) return 'Inserisci almeno un pagamento.';
  if (payments.some((item) => item.employeeId === '')) {
    return 'Seleziona un dipendente per ogni pagamento.';
  }
  if (payments.some((item) => item.amountCents <= 0)) {
    return 'Tutti gli importi devono essere maggiori di zero.';
  }
  // "1.500" reads as 1,50 but may mean a thousand and a half: never pay a guess.
  if (payments.some((item) => parseOptionalAmount(item.amountText).kind === 'invalid')) {
    return INVALID_AMOUNT_MESSAGE;
  }
  return null;
}

/** Cash and transfers apart, each without its method. */
export function splitPayments(payments: readonly Payment[]): {
  cash: EmployeePaymentItem[];
  bank: EmployeePaymentItem[];
} {
  const item = ({ employeeId, paymentType, amountCents, reference }: Payment) => ({
    employeeId,
    paymentType,
    amountCents,
    reference,
  });
  return {
    cash: payments.filter((p) => p.method === 'cash').map(item),
    bank: payments.filter((p) => p.method === 'bank').map(item),
  };
}

/** The second-approver field shows when at least one payment would go by IBAN. */
export function needsSecondApprover(kind: WizardKind, form: WizardForm): boolean {
  switch (kind) {
    case 'single':
    case 'manual_payslip':
      return form.method === 'bank';
    case 'manual_batch':
      return true;
    case 'monthly':
      return Object.values(form.monthly).some((s) => s.selected && s.method === 'bank');
  }
}

function seededSelection(entry: PayrollPreviewEntry): MonthlySelection {
  return {
    selected: entry.monthlyAmountCents > 0 && !entry.salaryAlreadyExists,
    amount: entry.monthlyAmountCents > 0 ? centsToCommaText(entry.monthlyAmountCents) : '',
    method: entry.ibanVerified ? 'bank' : 'cash',
  };
}

/**
 * Gives every preview employee without an entry its seeded one; entries the user
 * already has stay as they are. Nothing new gives back the same object.
 */
export function seedSelections(
  selections: MonthlySelections,
  preview: readonly PayrollPreviewEntry[],
): MonthlySelections {
  let next: Record<string, MonthlySelection> | null = null;
  for (const entry of preview) {
    if (Object.hasOwn(selections, entry.employeeId)) continue;
    next ??= { ...selections };
    next[entry.employeeId] = seededSelection(entry);
  }
  return next ?? selections;
}

export function selectedCount(
  selections: MonthlySelections,
  preview: readonly PayrollPreviewEntry[],
): number {
  return preview.filter((entry) => selections[entry.employeeId]?.selected === true).length;
}

/**
 * "Deseleziona tutti" when everybody is selected, else "Seleziona tutti": an employee
 * without an entry gets an empty amount and the method of the IBAN.
 */
export function toggleAll(
  selections: MonthlySelections,
  preview: readonly PayrollPreviewEntry[],
): MonthlySelections {
  const select = selectedCount(selections, preview) !== preview.length;
  const next: Record<string, MonthlySelection> = { ...selections };
  for (const entry of preview) {
    const current = selections[entry.employeeId] ?? {
      selected: false,
      amount: '',
      method: entry.ibanVerified ? 'bank' : 'cash',
    };
    next[entry.employeeId] = { ...current, selected: select };
  }
  return next;
}

/** "Busta paga mensile 2025-03". */
export function requestTitle(kind: WizardKind, month: string): string {
  return `${kindTitle(kind)} ${month}`;
}

function monthOf(date: string): string {
  return date.slice(0, 7);
}

/**
 * The month the wizard opens on: this month inside the fiscal year, else the year's
 * last month when today is later, its first when earlier.
 */
export function defaultMonth(today: string, fiscalYear: FiscalYear | null): string {
  const current = monthOf(today);
  if (fiscalYear === null) return current;
  const first = monthOf(fiscalYear.start);
  const last = monthOf(fiscalYear.end);
  if (current > last) return last;
  if (current < first) return first;
  return current;
}

export function monthBounds(fiscalYear: FiscalYear | null): { min: string; max: string } | null {
  return fiscalYear === null
    ? null
    : { min: monthOf(fiscalYear.start), max: monthOf(fiscalYear.end) };
}
