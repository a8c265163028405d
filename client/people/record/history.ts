import type { BadgeVariant } from '../../ui/kit';

/** One payroll entry of an employee's payment history. */
export interface PayrollEntry {
  /** A day of the month the pay belongs to (YYYY-MM-DD), shown unchanged when not a date. */
  period: string;
  paymentType: string;
  reference: string | null;
  /** The transfer batch's status, or null. */
  batchStatus: string | null;
  netCents: number;
  paymentStatus: string | null;
  status: string;
}

/** One extra pay item (bonus, gettone, …) of an employee's payment history. */
export interface ExtraEntry {
  itemDate: string;
  kind: string;
  note: string | null;
  amountCents: number;
  status: string;
}

/** `/companies/{companyId}/payments/employees/{id}/payment-history`. */
export interface PaymentHistory {
  payroll: PayrollEntry[];
  extras: ExtraEntry[];
  totals: { paidCents: number; pendingCents: number };
}

/** A row of the history table: every payroll entry first, then every extra. */
export type HistoryRow =
  { kind: 'payroll'; entry: PayrollEntry } | { kind: 'extra'; entry: ExtraEntry };

export function historyRows(history: PaymentHistory | null): HistoryRow[] {
  if (history === null) return [];
  return [
    ...history.payroll.map((entry): HistoryRow => ({ kind: 'payroll', entry })),
    ...history.extras.map((entry): HistoryRow => ({ kind: 'extra', entry })),
  ];
}

const EXTRA_KIND_LABELS: Readonly<Record<string, string>> = {
  bonus: 'Bonus',
  gettone: 'Gettone',
  holiday: 'Festivo',
  fixed: 'Mensilità',
};

/** Payroll lines: the record's own words for pay, the extras' labels for the other reasons. */
const PAYMENT_TYPE_LABELS: Readonly<Record<string, string>> = {
  salary: 'Stipendio',
  advance: 'Anticipo',
  reimbursement: 'Rimborso spese',
  ...EXTRA_KIND_LABELS,
};

/** A value's entry in a table of the record's own keys ("constructor" is no key). */
export function ownEntry<T>(table: Readonly<Record<string, T>>, key: string): T | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

/** The label of a payroll entry's type; an unlisted type is shown unchanged. */
export const paymentTypeLabel = (type: string) => ownEntry(PAYMENT_TYPE_LABELS, type) ?? type;
/** The label of an extra's kind; an unlisted kind is shown unchanged. */
export const extraKindLabel = (kind: string) => ownEntry(EXTRA_KIND_LABELS, kind) ?? kind;

const BATCH_STATUS: Readonly<Record<string, { label: string; variant: BadgeVariant }>> = {
  draft: { label: 'Bozza', variant: 'neutral' },
  ready: { label: 'Pronto', variant: 'warning' },
  submitted: { label: 'Inviato', variant: 'info' },
  submitting: { label: 'Invio in corso', variant: 'info' },
  awaiting_bank_action: { label: 'In attesa Revolut', variant: 'warning' },
  awaiting_approval: { label: 'In attesa approvazione', variant: 'warning' },
  processing: { label: 'In elaborazione', variant: 'info' },
  paid: { label: 'Pagato', variant: 'success' },
  pending: { label: 'In attesa', variant: 'warning' },
  partially_paid: { label: 'Parzialmente pagato', variant: 'accent' },
  failed: { label: 'Fallito', variant: 'danger' },
  rejected: { label: 'Rifiutato', variant: 'danger' },
  cancelled: { label: 'Annullato', variant: 'neutral' },
  unknown: { label: 'Da verificare', variant: 'danger' },
};

/** Label and badge of a payment status; an unlisted status shows its raw text, neutral. */
export function batchStatusView(status: string): { label: string; variant: BadgeVariant } {
  return ownEntry(BATCH_STATUS, status) ?? { label: status, variant: 'neutral' };
}

export const PAGE_SIZES = [5, 10, 20, 50] as const;
export const DEFAULT_PAGE_SIZE = 10;

export function pageCount(total: number, size: number): number {
  return Math.max(1, Math.ceil(total / size));
}

/** "{first}–{last} di {total}" of one page; "0–0 di 0" without rows. */
export function rangeText(page: number, size: number, total: number): string {
  const first = total === 0 ? 0 : (page - 1) * size + 1;
  const last = Math.min(page * size, total);
  return `${String(first)}–${String(last)} di ${String(total)}`;
}
