import {
  isRecord,
  listAnswer,
  MalformedAnswerError,
  readFlag,
  readList,
  readOptionalText,
  readText,
  readTextList,
  recordAnswer,
  recordWithId,
  type RawRecord,
} from '../../core/data';
import type { Employee, EmployeeAccess, EmployeeProfile, PayProfile, StaffDocument } from './types';

/** Reads one employee of an answer; an element without an id is not an employee. */
export const toEmployee = recordWithId((raw, id): Employee => ({
  id,
  employeeCode: readText(raw.employeeCode),
  inpsCode: readOptionalText(raw.inpsCode),
  firstName: readText(raw.firstName),
  lastName: readText(raw.lastName),
  email: readOptionalText(raw.email),
  phone: readOptionalText(raw.phone),
  jobTitle: readOptionalText(raw.jobTitle),
  hiredAt: readOptionalText(raw.hiredAt),
  status: readText(raw.status, 'archived'),
  storeIds: readTextList(raw.storeIds),
  storeNames: readTextList(raw.storeNames),
  hasPin: readFlag(raw.hasPin),
  userEmail: readOptionalText(raw.userEmail),
  userDisplayName: readOptionalText(raw.userDisplayName),
  createdAt: readText(raw.createdAt),
  updatedAt: readText(raw.updatedAt),
}));

export function toEmployees(body: unknown): Employee[] {
  return readList(body, toEmployee);
}

/** The answer of the employees list; anything but a list is refused. */
export const employeesAnswer = listAnswer(toEmployee);
/**
 * The answer of a create or update: the employee as saved, or null when the answer
 * is not one (the change itself succeeded; the screen reloads anyway).
 */
export function savedEmployee(body: unknown): Employee | null {
  return isRecord(body) ? toEmployee(body) : null;
}

/** A number that may be absent: anything but a finite number is null. */
function readOptionalNumber(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

const PROFILE_TEXTS = [
  'birthDate',
  'birthPlace',
  'address',
  'taxCode',
  'idCardNumber',
  'passportNumber',
  'associationCode',
  'notes',
  'iban',
  'bankName',
  'bic',
  'ibanVerifiedAt',
  'bankAddressLine1',
  'bankAddressLine2',
  'bankCity',
  'bankPostalCode',
  'bankCountry',
  'emergencyContactName',
  'emergencyContactRelation',
  'emergencyContactPhone',
  'residencePermitType',
  'residencePermitNumber',
  'residencePermitReason',
  'residencePermitRenewal',
  'residencePermitIssuedAt',
  'residencePermitExpiresAt',
  'extensionFrom',
  'extensionTo',
  'agreementNotes',
  'updatedAt',
] as const;

const PROFILE_NUMBERS = [
  'agreementStartMonth',
  'agreementEndMonth',
  'agreementStartYear',
  'agreementEndYear',
  'monthlyRateCents',
  'shiftHoursMinutes',
  'monthlyShifts',
] as const;

/** Reads a profile; every missing or mistyped field is null. */
export function toEmployeeProfile(raw: RawRecord): EmployeeProfile {
  const profile: Partial<Record<keyof EmployeeProfile, string | number | null>> = {};
  for (const key of PROFILE_TEXTS) profile[key] = readOptionalText(raw[key]);
  for (const key of PROFILE_NUMBERS) profile[key] = readOptionalNumber(raw[key]);
  return profile as EmployeeProfile;
}

/** The profile of an employee who has none: every field null. */
export const EMPTY_PROFILE: EmployeeProfile = toEmployeeProfile({});

/** The profile answer: no body (no profile yet) reads as all nulls; anything but a record is refused. */
export function profileAnswer(body: unknown): EmployeeProfile {
  if (body === null || body === undefined || body === '') return EMPTY_PROFILE;
  if (!isRecord(body)) throw new MalformedAnswerError();
  return toEmployeeProfile(body);
}

export function toPayProfile(raw: RawRecord): PayProfile {
  return {
    scheme: readText(raw.scheme, 'manual'),
    monthlyAmountCents: readOptionalNumber(raw.monthlyAmountCents),
    dailyBonusCents: readOptionalNumber(raw.dailyBonusCents),
    payFrequency: readText(raw.payFrequency, 'monthly'),
    payDay: readOptionalNumber(raw.payDay),
    validFrom: readOptionalText(raw.validFrom),
    validTo: readOptionalText(raw.validTo),
    notes: readOptionalText(raw.notes),
    updatedAt: readOptionalText(raw.updatedAt),
  };
}

/** The pay-profile answer: null when the employee has none; anything but a record is refused. */
export function payProfileAnswer(body: unknown): PayProfile | null {
  if (body === null || body === undefined || body === '') return null;
  if (!isRecord(body)) throw new MalformedAnswerError();
  return toPayProfile(body);
}

export function toEmployeeAccess(raw: RawRecord): EmployeeAccess {
  return {
    email: readOptionalText(raw.email),
    role: readOptionalText(raw.role),
    isStoreManager: readFlag(raw.isStoreManager),
    storeIds: readTextList(raw.storeIds),
    active: readFlag(raw.active),
    workAreaId: readOptionalText(raw.workAreaId),
    workAreaName: readOptionalText(raw.workAreaName),
  };
}

/** The access answer; anything but a record is refused. */
export function accessAnswer(body: unknown): EmployeeAccess {
  if (!isRecord(body)) throw new MalformedAnswerError();
  return toEmployeeAccess(body);
}

export const toStaffDocument = recordWithId((raw, id): StaffDocument => ({
  id,
  title: readText(raw.title),
  description: readOptionalText(raw.description),
  category: readText(raw.category, 'other'),
  documentDate: readText(raw.documentDate),
  fileSize: readOptionalNumber(raw.fileSize),
  fileName: readText(raw.fileName),
  uploadedByName: readOptionalText(raw.uploadedByName),
}));

/** The documents list answer; anything but a list is refused. */
export const staffDocumentsAnswer = listAnswer(toStaffDocument);
/** A single employee answer; anything but an employee is refused. */
export const employeeAnswer = recordAnswer(toEmployee);
