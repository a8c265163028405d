import {
  readFlag,
  readId,
  readList,
  readOptionalText,
  readText,
  readTextList,
  type RawRecord,
} from '../shared/readers';

/** The employment states the screens know; any other value reads as archived. */
export type EmployeeStatus = 'active' | 'suspended' | 'archived';

/** One employee of the active company, as `/companies/{companyId}/employees` returns it. */
export interface Employee {
  id: string;
  /** Company-internal code, e.g. "M005". */
  employeeCode: string;
  /** INPS registration number. */
  inpsCode: string | null;
  firstName: string;
  lastName: string;
  email: string | null;
  phone: string | null;
  /** Normally a label of the `job_titles` lookup list. */
  jobTitle: string | null;
  /** YYYY-MM-DD */
  hiredAt: string | null;
  /** One of `EmployeeStatus`, kept as the server sent it. */
  status: string;
  /** Locations the employee may work and clock in at, in the stored order. */
  storeIds: string[];
  storeNames: string[];
  /** A time-clock PIN is set; the PIN itself never leaves the server. */
  hasPin: boolean;
  userEmail: string | null;
  userDisplayName: string | null;
  createdAt: string;
  updatedAt: string;
}

/** Reads one employee of an answer; an element without an id is not an employee. */
export function toEmployee(raw: RawRecord): Employee | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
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
  };
}

export function toEmployees(body: unknown): Employee[] {
  return readList(body, toEmployee);
}
