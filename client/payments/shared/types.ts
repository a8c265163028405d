/** The pay reasons, in the order of the type drop-downs. */
export const PAYMENT_TYPES = [
  'salary',
  'advance',
  'reimbursement',
  'bonus',
  'gettone',
  'holiday',
  'fixed',
] as const;
export type PaymentType = (typeof PAYMENT_TYPES)[number];

export type PaymentMethod = 'cash' | 'bank';

/** One status table for batches, their items, an invoice's item and payroll runs. */
export type BatchStatus =
  | 'draft'
  | 'ready'
  | 'submitted'
  | 'submitting'
  | 'awaiting_bank_action'
  | 'awaiting_approval'
  | 'processing'
  | 'paid'
  | 'pending'
  | 'partially_paid'
  | 'failed'
  | 'rejected'
  | 'cancelled'
  | 'unknown';

export interface SupplierInvoice {
  id: string;
  number: string;
  supplierName: string;
  supplierId: string | null;
  documentDate: string;
  dueDate: string | null;
  amountCents: number;
  /** `unpaid` or `paid`, kept as sent. */
  status: string;
  paidAt: string | null;
  activeBatchId: string | null;
  activeItemStatus: string | null;
  /** `verified`, `pending`, or anything else when no IBAN is stored. */
  bankStatus: string;
  ibanMasked: string | null;
  canPay: boolean;
  notes: string | null;
}

export interface SupplierBankAccount {
  accountHolder: string;
  ibanMasked: string;
  bic: string | null;
  bankCountry: string;
  currency: string;
  status: string;
}

/** The body that saves bank data (a supplier's or an employee's). */
export interface BankDetails {
  accountHolder?: string;
  iban: string;
  bic: string | null;
  bankCountry?: string;
  currency?: string;
  addressLine1: string;
  addressLine2: string | null;
  city: string;
  postalCode: string;
  country: string;
  verify: boolean;
}

export interface PaymentBatch {
  id: string;
  title: string;
  reference: string;
  status: string;
  totalCents: number;
  createdAt: string;
  submittedAt: string | null;
  providerDraftId: string | null;
  failureMessage: string | null;
}

export interface PaymentBatchItem {
  id: string;
  beneficiaryName: string;
  amountCents: number;
  status: string;
  reference: string;
  ibanMasked: string;
  failureMessage: string | null;
}

export interface BatchAuditEntry {
  id: string;
  createdAt: string;
  action: string;
  oldStatus: string | null;
  newStatus: string | null;
  errorMessage: string | null;
}

export interface BatchDetail {
  batch: PaymentBatch;
  items: PaymentBatchItem[];
  audit: BatchAuditEntry[];
  message: string | null;
}

/** The answer of submit, refresh, cancel and reject. */
export interface BatchActionAnswer {
  batch: PaymentBatch;
  message: string | null;
}

export interface MiscBatchItem {
  beneficiaryName: string;
  iban: string;
  bic: string | null;
  amountCents: number;
  reference: string | null;
  addressLine1: string;
  addressLine2: string | null;
  city: string;
  postalCode: string;
  country: string;
}

export interface MiscBatchRequest {
  title?: string;
  idempotencyKey: string;
  items: MiscBatchItem[];
}

/** One executed payment to an employee. */
export interface LedgerEntry {
  /** `payroll_item` or another origin; with `id` it makes the entry's key. */
  source: string;
  id: string;
  paidAt: string;
  employeeName: string;
  employeeCode: string;
  paymentType: string;
  paymentMethod: string;
  /** YYYY-MM, or null. */
  period: string | null;
  amountCents: number;
  reference: string | null;
  batchId: string | null;
}

export interface LedgerPage {
  items: LedgerEntry[];
  /** Entries matching over all pages. */
  total: number;
  totalCents: number;
}

export interface LedgerEntryDetail extends LedgerEntry {
  employeeId: string;
  employeeEmail: string | null;
  employeePhone: string | null;
  createdAt: string;
  /** `legacy`, `auto` or another value. */
  sourceKind: string;
  ibanMasked: string | null;
  batchChannel: string | null;
  batchStatus: string | null;
  paymentItemStatus: string | null;
  paymentReference: string | null;
  providerTransactionId: string | null;
  batchPaidAt: string | null;
  runStatus: string | null;
  batchNotes: string | null;
}

export interface PayrollPreviewEntry {
  employeeId: string;
  employeeName: string;
  employeeCode: string;
  /** 0 when the employee has no pay scheme with a monthly amount. */
  monthlyAmountCents: number;
  salaryAlreadyExists: boolean;
  ibanVerified: boolean;
}

export interface EmployeePaymentItem {
  employeeId: string;
  paymentType: PaymentType;
  amountCents: number;
  reference: string | null;
}

export interface EmployeeCashRequest {
  period: string;
  title: string;
  idempotencyKey: string;
  items: EmployeePaymentItem[];
}

export interface EmployeeBankRequest extends EmployeeCashRequest {
  secondApproverEmail?: string;
}

export interface ReceiptLine {
  employeeId: string;
  employeeName: string;
  paymentType: string;
  reference: string | null;
  amountCents: number;
}

export interface CashPaymentAnswer {
  totalCents: number;
  receipt: ReceiptLine[] | null;
}

export interface BankPaymentAnswer {
  totalCents: number;
  message: string | null;
}

export interface BankConnectionStatus {
  configured: boolean;
  issues: string[];
  mode: string;
  apiBase: string;
  sourceAccountConfigured: boolean;
  webhookConfigured: boolean;
  openBatches: number;
  paidBatches: number;
  problemBatches: number;
  lastWebhookAt: string | null;
}

export interface PayrollHistoryEntry {
  period: string;
  paymentType: string;
  reference: string | null;
  batchStatus: string | null;
  netCents: number;
  paymentStatus: string | null;
  status: string;
}

export interface ExtraHistoryEntry {
  itemDate: string;
  kind: string;
  note: string | null;
  amountCents: number;
  status: string;
}

export interface EmployeePaymentHistory {
  payroll: PayrollHistoryEntry[];
  extras: ExtraHistoryEntry[];
  totals: { paidCents: number; pendingCents: number };
}

export interface PayItem {
  id: string;
  employeeName: string;
  itemDate: string;
  kind: string;
  amountCents: number;
  note: string | null;
  /** `paid`, or another value while unpaid. */
  status: string;
}

export interface PayItemPage {
  items: PayItem[];
  total: number;
}

export interface DeskBatch {
  id: string;
  channel: string;
  generatedAt: string;
  itemsCount: number;
  totalCents: number;
  status: string;
}

export interface DeskBatchDetail {
  batch: { id: string; generatedAt: string; totalCents: number };
  items: { employeeName: string; itemDate: string; kind: string; amountCents: number }[];
}

export interface ShiftTypeRule {
  id: string;
  label: string;
  family: string;
  slot: string;
  isSplit: boolean;
  minMinutes: number;
  bonusCents: number;
  isActive: boolean;
}

export interface ManagerEmployee {
  id: string;
  name: string;
}

export interface PayItemQuery {
  storeId?: string;
  from?: string;
  to?: string;
  status?: string;
  limit?: number;
  offset?: number;
}

export interface PayItemBody {
  storeId: string;
  employeeId: string;
  itemDate: string;
  kind: string;
  amountCents: number;
  note: string | null;
}

export interface StoreRange {
  storeId: string;
  from: string;
  to: string;
}
