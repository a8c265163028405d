import type { Employee } from './types';

/** What `EmployeeDialog` edits; every value is the text of its control. */
export interface EmployeeForm {
  employeeCode: string;
  inpsCode: string;
  firstName: string;
  lastName: string;
  email: string;
  phone: string;
  jobTitle: string;
  /** YYYY-MM-DD or empty. */
  hiredAt: string;
  pin: string;
  status: string;
  /** Ticked locations: assigned ones in their stored order, then new ones in tick order. */
  storeIds: string[];
}

/** The body of `POST` and `PATCH /companies/{companyId}/employees…`. */
export interface EmployeeBody {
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
  /** Absent on edit when the PIN box is blank: the stored PIN stays. */
  pin?: string | null;
}

export const BLANK_EMPLOYEE_FORM: EmployeeForm = {
  employeeCode: '',
  inpsCode: '',
  firstName: '',
  lastName: '',
  email: '',
  phone: '',
  jobTitle: '',
  hiredAt: '',
  pin: '',
  status: 'active',
  storeIds: [],
};

/** The form for an employee (null values become empty text, the PIN box starts empty), or blank. */
export function employeeFormFrom(employee: Employee | null): EmployeeForm {
  if (!employee) return { ...BLANK_EMPLOYEE_FORM, storeIds: [] };
  return {
    employeeCode: employee.employeeCode,
    inpsCode: employee.inpsCode ?? '',
    firstName: employee.firstName,
    lastName: employee.lastName,
    email: employee.email ?? '',
    phone: employee.phone ?? '',
    jobTitle: employee.jobTitle ?? '',
    hiredAt: employee.hiredAt ?? '',
    pin: '',
    status: employee.status,
    storeIds: [...employee.storeIds],
  };
}

/** Ticks or unticks a location: unticked goes away, newly ticked goes last. */
export function toggleStore(storeIds: readonly string[], id: string): string[] {
  return storeIds.includes(id) ? storeIds.filter((s) => s !== id) : [...storeIds, id];
}

/**
 * The locations to send: those already assigned and still ticked, in their stored
 * order (ids of deactivated locations, which have no checkbox, included), then the
 * newly ticked ones.
 */
export function assignedStoreIds(stored: readonly string[], ticked: readonly string[]): string[] {
  const kept = stored.filter((id) => ticked.includes(id));
  const added = ticked.filter((id) => !stored.includes(id));
  return [...new Set([...kept, ...added])];
}

function orNull(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === '' ? null : trimmed;
}

/**
 * The request body of the dialog. On edit, a blank PIN box (spaces included) leaves
 * the `pin` key out so the stored PIN is kept; on create it is sent as null.
 */
export function employeeBody(form: EmployeeForm, editing: Employee | null): EmployeeBody {
  const body: EmployeeBody = {
    employeeCode: form.employeeCode.trim(),
    inpsCode: orNull(form.inpsCode)?.toUpperCase() ?? null,
    firstName: form.firstName.trim(),
    lastName: form.lastName.trim(),
    email: orNull(form.email),
    phone: orNull(form.phone),
    jobTitle: orNull(form.jobTitle),
    hiredAt: form.hiredAt === '' ? null : form.hiredAt,
    status: form.status,
    storeIds: assignedStoreIds(editing?.storeIds ?? [], form.storeIds),
  };
  const pin = orNull(form.pin);
  if (!editing) body.pin = pin;
  else if (pin !== null) body.pin = pin;
  return body;
}
