import {
  isRecord,
  listAnswer,
  MalformedAnswerError,
  readInteger,
  readList,
  readOptionalText,
  readText,
  recordWithId,
  type RawRecord,
} from '../../core/data';
import type { StaffRequest, StaffRequestDetail, StaffRequestMessage } from './types';

/** A whole number, or null when the server sent none (or something else). */
function readOptionalInteger(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? Math.trunc(value) : null;
}

export const toStaffRequest = recordWithId((raw, id): StaffRequest => ({
  id,
  employeeName: readText(raw.employeeName),
  employeeCode: readText(raw.employeeCode),
  requestType: readText(raw.requestType),
  status: readText(raw.status),
  reason: readText(raw.reason),
  startDate: readOptionalText(raw.startDate),
  endDate: readOptionalText(raw.endDate),
  amountCents: readOptionalInteger(raw.amountCents),
  overtimeMinutes: readOptionalInteger(raw.overtimeMinutes),
  messageCount: readInteger(raw.messageCount),
  createdAt: readText(raw.createdAt),
  reviewNote: readOptionalText(raw.reviewNote),
  reviewedByName: readOptionalText(raw.reviewedByName),
  reviewedAt: readOptionalText(raw.reviewedAt),
}));

export const toStaffRequestMessage = recordWithId((raw, id): StaffRequestMessage => ({
  id,
  senderRole: readText(raw.senderRole),
  senderName: readOptionalText(raw.senderName),
  createdAt: readText(raw.createdAt),
  body: readText(raw.body),
}));

export const staffRequestsAnswer = listAnswer(toStaffRequest);

/** The detail: a request (else the answer is refused) and its chat. */
export function staffRequestDetailAnswer(body: unknown): StaffRequestDetail {
  const request = isRecord(body) && isRecord(body.request) ? toStaffRequest(body.request) : null;
  if (request === null || !isRecord(body)) throw new MalformedAnswerError();
  return {
    request,
    messages: readList(body.messages, (raw: RawRecord) => toStaffRequestMessage(raw)),
  };
}
