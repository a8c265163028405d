import {
  isRecord,
  MalformedAnswerError,
  readFlag,
  readId,
  readInteger,
  readList,
  readOptionalText,
  readText,
  readTextList,
  recordWithId,
  type AnswerReader,
  type RawRecord,
} from '../../core/data';
import type {
  BankConnectionStatus,
  BankPaymentAnswer,
  BatchActionAnswer,
  BatchAuditEntry,
  BatchDetail,
  CashPaymentAnswer,
  DeskBatch,
  DeskBatchDetail,
  EmployeePaymentHistory,
  LedgerEntry,
  LedgerEntryDetail,
  LedgerPage,
  ManagerEmployee,
  PaymentBatch,
  PaymentBatchItem,
  PayItem,
  PayItemPage,
  PayrollPreviewEntry,
  ReceiptLine,
  ShiftTypeRule,
  SupplierBankAccount,
  SupplierInvoice,
} from './types';

/** An optional id: a missing one is null. */
function readOptionalId(value: unknown): string | null {
  const id = readId(value);
  return id === '' ? null : id;
}

/** The list under `key` of an answer that must be a record holding one. */
function listIn<T>(key: string, map: (raw: RawRecord) => T | null): AnswerReader<T[]> {
  return (body) => {
    if (!isRecord(body) || !Array.isArray(body[key])) throw new MalformedAnswerError();
    return readList(body[key], map);
  };
}

/** A bare list answer (the manager operations answer so). */
function bareList<T>(map: (raw: RawRecord) => T | null): AnswerReader<T[]> {
  return (body) => {
    if (!Array.isArray(body)) throw new MalformedAnswerError();
    return readList(body, map);
  };
}

export const toSupplierInvoice = recordWithId((raw, id): SupplierInvoice => ({
  id,
  number: readText(raw.number),
  supplierName: readText(raw.supplierName),
  supplierId: readOptionalId(raw.supplierId),
  documentDate: readText(raw.documentDate),
  dueDate: readOptionalText(raw.dueDate),
  amountCents: readInteger(raw.amountCents),
  status: readText(raw.status, 'unpaid'),
  paidAt: readOptionalText(raw.paidAt),
  activeBatchId: readOptionalId(raw.activeBatchId),
  activeItemStatus: readOptionalText(raw.activeItemStatus),
  bankStatus: readText(raw.bankStatus),
  ibanMasked: readOptionalText(raw.ibanMasked),
  canPay: readFlag(raw.canPay),
  notes: readOptionalText(raw.notes),
}));
export const invoicesAnswer = listIn('invoices', toSupplierInvoice);

export function toSupplierBankAccount(raw: RawRecord): SupplierBankAccount {
  return {
    accountHolder: readText(raw.accountHolder),
    ibanMasked: readText(raw.ibanMasked),
    bic: readOptionalText(raw.bic),
    bankCountry: readText(raw.bankCountry),
    currency: readText(raw.currency),
    status: readText(raw.status),
  };
}
/** `{ account }`: the account, or null when none is stored. */
export const bankAccountAnswer: AnswerReader<SupplierBankAccount | null> = (body) => {
  if (!isRecord(body)) throw new MalformedAnswerError();
  return isRecord(body.account) ? toSupplierBankAccount(body.account) : null;
};

export const toPaymentBatch = recordWithId((raw, id): PaymentBatch => ({
  id,
  title: readText(raw.title),
  reference: readText(raw.reference),
  status: readText(raw.status, 'unknown'),
  totalCents: readInteger(raw.totalCents),
  createdAt: readText(raw.createdAt),
  submittedAt: readOptionalText(raw.submittedAt),
  providerDraftId: readOptionalText(raw.providerDraftId),
  failureMessage: readOptionalText(raw.failureMessage),
}));
export const batchesAnswer = listIn('batches', toPaymentBatch);

export const toPaymentBatchItem = recordWithId((raw, id): PaymentBatchItem => ({
  id,
  beneficiaryName: readText(raw.beneficiaryName),
  amountCents: readInteger(raw.amountCents),
  status: readText(raw.status, 'unknown'),
  reference: readText(raw.reference),
  ibanMasked: readText(raw.ibanMasked),
  failureMessage: readOptionalText(raw.failureMessage),
}));

export const toBatchAuditEntry = recordWithId((raw, id): BatchAuditEntry => ({
  id,
  createdAt: readText(raw.createdAt),
  action: readText(raw.action),
  oldStatus: readOptionalText(raw.oldStatus),
  newStatus: readOptionalText(raw.newStatus),
  errorMessage: readOptionalText(raw.errorMessage),
}));

/** The batch of a `{ batch, … }` answer; an answer without one is refused. */
function batchOf(body: unknown): { raw: RawRecord; batch: PaymentBatch } {
  const batch = isRecord(body) && isRecord(body.batch) ? toPaymentBatch(body.batch) : null;
  if (batch === null || !isRecord(body)) throw new MalformedAnswerError();
  return { raw: body, batch };
}

export const batchDetailAnswer: AnswerReader<BatchDetail> = (body) => {
  const { raw, batch } = batchOf(body);
  return {
    batch,
    items: readList(raw.items, toPaymentBatchItem),
    audit: readList(raw.audit, toBatchAuditEntry),
    message: readOptionalText(raw.message),
  };
};

export const batchActionAnswer: AnswerReader<BatchActionAnswer> = (body) => {
  const { raw, batch } = batchOf(body);
  return { batch, message: readOptionalText(raw.message) };
};

/** `{ batch }` of a batch creation. */
export const createdBatchAnswer: AnswerReader<PaymentBatch> = (body) => batchOf(body).batch;

function ledgerFields(raw: RawRecord, id: string): LedgerEntry {
  return {
    source: readText(raw.source),
    id,
    paidAt: readText(raw.paidAt),
    employeeName: readText(raw.employeeName),
    employeeCode: readText(raw.employeeCode),
    paymentType: readText(raw.paymentType),
    paymentMethod: readText(raw.paymentMethod),
    period: readOptionalText(raw.period),
    amountCents: readInteger(raw.amountCents),
    reference: readOptionalText(raw.reference),
    batchId: readOptionalId(raw.batchId),
  };
}

export const toLedgerEntry = recordWithId(ledgerFields);

export const ledgerPageAnswer: AnswerReader<LedgerPage> = (body) => {
  if (!isRecord(body) || !Array.isArray(body.items)) throw new MalformedAnswerError();
  const items = readList(body.items, toLedgerEntry);
  return {
    items,
    total: Math.max(0, readInteger(body.total, items.length)),
    totalCents: readInteger(body.totalCents),
  };
};

export const ledgerDetailAnswer: AnswerReader<LedgerEntryDetail> = (body) => {
  const id = isRecord(body) ? readId(body.id) : '';
  if (!isRecord(body) || id === '') throw new MalformedAnswerError();
  return {
    ...ledgerFields(body, id),
    employeeId: readText(body.employeeId),
    employeeEmail: readOptionalText(body.employeeEmail),
    employeePhone: readOptionalText(body.employeePhone),
    createdAt: readText(body.createdAt),
    sourceKind: readText(body.sourceKind),
    ibanMasked: readOptionalText(body.ibanMasked),
    batchChannel: readOptionalText(body.batchChannel),
    batchStatus: readOptionalText(body.batchStatus),
    paymentItemStatus: readOptionalText(body.paymentItemStatus),
    paymentReference: readOptionalText(body.paymentReference),
    providerTransactionId: readOptionalText(body.providerTransactionId),
    batchPaidAt: readOptionalText(body.batchPaidAt),
    runStatus: readOptionalText(body.runStatus),
    batchNotes: readOptionalText(body.batchNotes),
  };
};

export function toPayrollPreviewEntry(raw: RawRecord): PayrollPreviewEntry | null {
  const employeeId = readId(raw.employeeId);
  if (employeeId === '') return null;
  return {
    employeeId,
    employeeName: readText(raw.employeeName),
    employeeCode: readText(raw.employeeCode),
    monthlyAmountCents: Math.max(0, readInteger(raw.monthlyAmountCents)),
    salaryAlreadyExists: readFlag(raw.salaryAlreadyExists),
    ibanVerified: readFlag(raw.ibanVerified),
  };
}
export const payrollPreviewAnswer = listIn('employees', toPayrollPreviewEntry);

function toReceiptLine(raw: RawRecord): ReceiptLine {
  return {
    employeeId: readId(raw.employeeId),
    employeeName: readText(raw.employeeName),
    paymentType: readText(raw.paymentType),
    reference: readOptionalText(raw.reference),
    amountCents: readInteger(raw.amountCents),
  };
}

/** The cash answer; the payments were recorded whatever its shape, so nothing is refused. */
export function cashPaymentAnswer(body: unknown): CashPaymentAnswer {
  const raw = isRecord(body) ? body : {};
  return {
    totalCents: readInteger(raw.totalCents),
    receipt: Array.isArray(raw.receipt) ? readList(raw.receipt, toReceiptLine) : null,
  };
}

/** The bank answer; the batch was created whatever its shape, so nothing is refused. */
export function bankPaymentAnswer(body: unknown): BankPaymentAnswer {
  const raw = isRecord(body) ? body : {};
  const message = readOptionalText(raw.message);
  return {
    totalCents: readInteger(raw.totalCents),
    message: message !== null && message.trim() !== '' ? message : null,
  };
}

export const bankStatusAnswer: AnswerReader<BankConnectionStatus> = (body) => {
  if (!isRecord(body)) throw new MalformedAnswerError();
  return {
    configured: readFlag(body.configured),
    issues: readTextList(body.issues),
    mode: readText(body.mode),
    apiBase: readText(body.apiBase),
    sourceAccountConfigured: readFlag(body.sourceAccountConfigured),
    webhookConfigured: readFlag(body.webhookConfigured),
    openBatches: readInteger(body.openBatches),
    paidBatches: readInteger(body.paidBatches),
    problemBatches: readInteger(body.problemBatches),
    lastWebhookAt: readOptionalText(body.lastWebhookAt),
  };
};

export const paymentHistoryAnswer: AnswerReader<EmployeePaymentHistory> = (body) => {
  if (!isRecord(body)) throw new MalformedAnswerError();
  const totals = isRecord(body.totals) ? body.totals : {};
  return {
    payroll: readList(body.payroll, (raw) => ({
      period: readText(raw.period),
      paymentType: readText(raw.paymentType),
      reference: readOptionalText(raw.reference),
      batchStatus: readOptionalText(raw.batchStatus),
      netCents: readInteger(raw.netCents),
      paymentStatus: readOptionalText(raw.paymentStatus),
      status: readText(raw.status),
    })),
    extras: readList(body.extras, (raw) => ({
      itemDate: readText(raw.itemDate),
      kind: readText(raw.kind),
      note: readOptionalText(raw.note),
      amountCents: readInteger(raw.amountCents),
      status: readText(raw.status),
    })),
    totals: {
      paidCents: readInteger(totals.paidCents),
      pendingCents: readInteger(totals.pendingCents),
    },
  };
};

export const toPayItem = recordWithId((raw, id): PayItem => ({
  id,
  employeeName: readText(raw.employeeName),
  itemDate: readText(raw.itemDate),
  kind: readText(raw.kind),
  amountCents: readInteger(raw.amountCents),
  note: readOptionalText(raw.note),
  status: readText(raw.status, 'pending'),
}));
export const payItemPageAnswer: AnswerReader<PayItemPage> = (body) => {
  if (!isRecord(body) || !Array.isArray(body.items)) throw new MalformedAnswerError();
  const items = readList(body.items, toPayItem);
  return { items, total: readInteger(body.total, items.length) };
};

export const toDeskBatch = recordWithId((raw, id): DeskBatch => ({
  id,
  channel: readText(raw.channel),
  generatedAt: readText(raw.generatedAt),
  itemsCount: readInteger(raw.itemsCount),
  totalCents: readInteger(raw.totalCents),
  status: readText(raw.status),
}));
export const deskBatchesAnswer = bareList(toDeskBatch);

export const deskBatchDetailAnswer: AnswerReader<DeskBatchDetail> = (body) => {
  if (!isRecord(body) || !isRecord(body.batch)) throw new MalformedAnswerError();
  const batch = body.batch;
  return {
    batch: {
      id: readId(batch.id),
      generatedAt: readText(batch.generatedAt),
      totalCents: readInteger(batch.totalCents),
    },
    items: readList(body.items, (raw) => ({
      employeeName: readText(raw.employeeName),
      itemDate: readText(raw.itemDate),
      kind: readText(raw.kind),
      amountCents: readInteger(raw.amountCents),
    })),
  };
};

export const toShiftTypeRule = recordWithId((raw, id): ShiftTypeRule => ({
  id,
  label: readText(raw.label),
  family: readText(raw.family),
  slot: readText(raw.slot),
  isSplit: readFlag(raw.isSplit),
  minMinutes: readInteger(raw.minMinutes),
  bonusCents: readInteger(raw.bonusCents),
  isActive: readFlag(raw.isActive),
}));
export const shiftTypeRulesAnswer = bareList(toShiftTypeRule);

export const toManagerEmployee = recordWithId((raw, id): ManagerEmployee => ({
  id,
  name: readText(raw.name),
}));
export const managerEmployeesAnswer = bareList(toManagerEmployee);

/** `{ items, totalCents }` of a desk batch creation (`items` is a count). */
export function deskBatchCreated(body: unknown): { items: number; totalCents: number } {
  const raw = isRecord(body) ? body : {};
  return { items: readInteger(raw.items), totalCents: readInteger(raw.totalCents) };
}

/** `{ created }` of a pay-item generation. */
export function payItemsGenerated(body: unknown): { created: number } {
  return { created: readInteger(isRecord(body) ? body.created : undefined) };
}

/** `{ fixed, bonus }` of a payroll generation. */
export function payrollGenerated(body: unknown): { fixed: number; bonus: number } {
  const raw = isRecord(body) ? body : {};
  return { fixed: readInteger(raw.fixed), bonus: readInteger(raw.bonus) };
}
