import type { BadgeVariant } from '../../ui/kit';
import { PAYMENT_TYPES, type BatchStatus, type PaymentType, type SupplierInvoice } from './types';

export interface BadgeView {
  label: string;
  variant: BadgeVariant;
}

const BATCH_STATUS: Record<BatchStatus, BadgeView> = {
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

function own<T>(table: Record<string, T>, key: string): T | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

/** The label and variant of a batch, item or run status; an unlisted value shows as it came. */
export function batchStatusView(status: string): BadgeView {
  return own(BATCH_STATUS, status) ?? { label: status, variant: 'neutral' };
}

interface TypeLabels {
  ledger: string;
  wizard: string;
  variant: BadgeVariant;
}

const PAYMENT_TYPE: Record<PaymentType, TypeLabels> = {
  salary: { ledger: 'Busta paga', wizard: 'Busta paga / stipendio', variant: 'success' },
  advance: { ledger: 'Acconto', wizard: 'Acconto', variant: 'info' },
  reimbursement: { ledger: 'Rimborso spese', wizard: 'Rimborso spese', variant: 'warning' },
  bonus: { ledger: 'Bonus', wizard: 'Bonus', variant: 'accent' },
  gettone: { ledger: 'Gettone', wizard: 'Gettone', variant: 'info' },
  holiday: { ledger: 'Festivo', wizard: 'Festivo', variant: 'warning' },
  fixed: { ledger: 'Mensilità', wizard: 'Mensilità', variant: 'success' },
};

export function isPaymentType(value: string): value is PaymentType {
  return (PAYMENT_TYPES as readonly string[]).includes(value);
}

/** The ledger, detail and payroll-desk label of a pay reason; an unlisted one shows as it came. */
export function paymentTypeLabel(type: string): string {
  return own(PAYMENT_TYPE, type)?.ledger ?? type;
}

/** The staff payment wizard's label of a pay reason. */
export function paymentTypeWizardLabel(type: string): string {
  return own(PAYMENT_TYPE, type)?.wizard ?? type;
}

/** The payroll desk's badge of a pay reason (neutral when unlisted). */
export function paymentTypeBadge(type: string): BadgeView {
  const labels = own(PAYMENT_TYPE, type);
  return labels
    ? { label: labels.ledger, variant: labels.variant }
    : { label: type, variant: 'neutral' };
}

/** "Cash" or "IBAN"; any value but `cash` is a transfer. */
export function paymentMethodBadge(method: string): BadgeView {
  return method === 'cash'
    ? { label: 'Cash', variant: 'warning' }
    : { label: 'IBAN', variant: 'info' };
}

/** Where a channel is shown: "Cash" or "Bonifico". */
export function channelLabel(method: string): string {
  return method === 'cash' ? 'Cash' : 'Bonifico';
}

/** The payment state of a supplier invoice: paid, in a batch now, or to pay. */
export function invoicePaymentBadge(
  invoice: Pick<SupplierInvoice, 'status' | 'activeBatchId'>,
): BadgeView {
  if (invoice.status === 'paid') return { label: 'Pagata', variant: 'success' };
  if (invoice.activeBatchId !== null) return { label: 'In pagamento', variant: 'info' };
  return { label: 'Da pagare', variant: 'warning' };
}

/** A supplier bank account's state; an unlisted value shows as it came. */
export function bankAccountBadge(status: string): BadgeView {
  if (status === 'verified') return { label: 'Verificato', variant: 'success' };
  if (status === 'pending') return { label: 'Da verificare', variant: 'warning' };
  return { label: status, variant: 'neutral' };
}

export type BatchAction = 'cancel' | 'submit' | 'reject' | 'refresh';

const IN_FLIGHT = new Set(['awaiting_bank_action', 'awaiting_approval', 'processing', 'unknown']);
const FINAL = new Set(['paid', 'partially_paid', 'failed', 'rejected', 'cancelled']);

/**
 * The actions a batch screen offers for a status. A final batch can only be refreshed,
 * and only on the supplier screens.
 */
export function batchActions(status: string, domain: 'supplier' | 'misc'): BatchAction[] {
  if (status === 'draft') return ['cancel', 'submit'];
  if (IN_FLIGHT.has(status)) return ['reject', 'refresh'];
  if (FINAL.has(status)) return domain === 'supplier' ? ['refresh'] : [];
  return [];
}

/** The first 8 characters of a batch id, as screens show a batch reference. */
export function shortBatchId(batchId: string | null | undefined): string {
  return (batchId ?? '').slice(0, 8);
}

const MONTH = /^(\d{4})-(0[1-9]|1[0-2])$/;
const monthName = new Intl.DateTimeFormat('it-IT', { month: 'long' });

/** "2024-05" → "Maggio 2024"; a value that is not a month shows as it came. */
export function monthLabel(period: string): string {
  const match = MONTH.exec(period);
  if (!match) return period;
  const name = monthName.format(new Date(2000, Number(match[2]) - 1, 1));
  return `${name.charAt(0).toUpperCase()}${name.slice(1)} ${match[1] ?? ''}`;
}
