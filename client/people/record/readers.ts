import {
  isRecord,
  MalformedAnswerError,
  readInteger,
  readList,
  readOptionalText,
  readText,
  type RawRecord,
} from '../../core/data';
import type { ExtraEntry, PaymentHistory, PayrollEntry } from './history';

function toPayrollEntry(raw: RawRecord): PayrollEntry {
  return {
    period: readText(raw.period),
    paymentType: readText(raw.paymentType),
    reference: readOptionalText(raw.reference),
    batchStatus: readOptionalText(raw.batchStatus),
    netCents: readInteger(raw.netCents),
    paymentStatus: readOptionalText(raw.paymentStatus),
    status: readText(raw.status),
  };
}

function toExtraEntry(raw: RawRecord): ExtraEntry {
  return {
    itemDate: readText(raw.itemDate),
    kind: readText(raw.kind),
    note: readOptionalText(raw.note),
    amountCents: readInteger(raw.amountCents),
    status: readText(raw.status),
  };
}

/** The payment history answer; anything but a record is refused, missing lists read as empty. */
export function paymentHistoryAnswer(body: unknown): PaymentHistory {
  if (!isRecord(body)) throw new MalformedAnswerError();
  const totals = isRecord(body.totals) ? body.totals : {};
  return {
    payroll: readList(body.payroll, toPayrollEntry),
    extras: readList(body.extras, toExtraEntry),
    totals: {
      paidCents: readInteger(totals.paidCents),
      pendingCents: readInteger(totals.pendingCents),
    },
  };
}
