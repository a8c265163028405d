import { expect } from 'vitest';

import { call } from './api';

export interface Employee {
  id: string;
  employeeCode: string;
  inpsCode: string | null;
  firstName: string;
  lastName: string;
  email: string | null;
  phone: string | null;
  jobTitle: string | null;
  hiredAt: string | null;
  status: string;
  storeIds: string[];
  storeNames: string[];
  hasPin: boolean;
  userEmail: string | null;
  userDisplayName: string | null;
  createdAt: string;
  updatedAt: string;
}

export interface Location {
  id: string;
  code: string;
  name: string;
  kind: string;
  address: string | null;
  city: string | null;
  postalCode: string | null;
  province: string | null;
  country: string;
  timezone: string;
  businessDayCutoff: string | null;
  workStartTime: string;
  workEndTime: string;
  gettoneCents: number;
  isActive: boolean;
}

export interface WorkArea {
  id: string;
  code: string;
  name: string;
  sortOrder: number;
  isActive: boolean;
}

export interface ShiftTemplate {
  id: string;
  name: string;
  family: string;
  startTime: string;
  endTime: string;
  breakMinutes: number;
  weekdays: number[];
  isActive: boolean;
}

export const isoInstant = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;

/** A GET that must succeed; answers its body. */
export async function read<T>(path: string, token: string): Promise<T> {
  const reply = await call<T>('GET', path, { token });
  expect(reply.status, path).toBe(200);
  return reply.body;
}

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
