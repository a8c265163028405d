import { expect } from 'vitest';

import { api } from './api';

// The records are typed once, in the client features that show them.
export type {
  Employee,
  EmployeeAccess,
  EmployeeProfile,
  PayProfile,
  StaffDocument,
} from '../../../client/people/staff/types';
export type { Location, ShiftTemplate, WorkArea } from '../../../client/people/locations/types';
export type { Shift, ShiftType } from '../../../client/people/shifts/types';
export type {
  BankConnectionStatus,
  BankPaymentAnswer,
  CashPaymentAnswer,
  LedgerEntry,
  LedgerEntryDetail,
  LedgerPage,
  PayrollPreviewEntry,
} from '../../../client/payments/shared/types';
import type { Location } from '../../../client/people/locations/types';

/** A GET that must succeed; answers its body. */
export const read = api.read;

export const isoInstant = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;

export async function locationCoded(token: string, companyId: string, code: string) {
  const locations = await read<Location[]>(`/companies/${companyId}/locations`, token);
  const location = locations.find((candidate) => candidate.code === code);
  if (location === undefined) throw new Error(`no location ${code}`);
  return location;
}

let serial = 0;
/** A code no other test uses. */
export function uniqueCode(prefix: string): string {
  serial += 1;
  return `${prefix}-${Date.now().toString(36)}-${String(serial)}`;
}

/** Asserts a refusal whose message matches the pattern. */
export function expectRefusal(
  reply: { status: number; body: unknown },
  status: number,
  message: RegExp,
): void {
  expect(reply.status).toBe(status);
  expect(Object.keys(reply.body as object)).toEqual(['message']);
  expect((reply.body as { message: string }).message).toMatch(message);
}
