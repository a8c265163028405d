import {
  isRecord,
  listAnswer,
  readFlag,
  readList,
  readOptionalText,
  readText,
  readTextList,
  recordWithId,
} from '../../core/data';
import { type Employee } from './types';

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
