import type { BadgeVariant } from '../../ui/kit';
import type { Employee } from '../staff';
import type { ManualPunchBody, PunchEventType, TimeClockDevice, TimeClockSession } from './types';

/** "7h 35m" for 455 minutes; "-" when there is no value. */
export function durationText(minutes: number | null): string {
  if (minutes === null) return '-';
  const whole = Math.max(0, Math.trunc(minutes));
  return `${String(Math.floor(whole / 60))}h ${String(whole % 60).padStart(2, '0')}m`;
}

interface StatusView {
  label: string;
  variant: BadgeVariant;
  approvable: boolean;
}

const STATUS_VIEWS: Record<string, StatusView> = {
  open: { label: 'Aperta', variant: 'warning', approvable: false },
  pending_approval: { label: 'Da approvare', variant: 'warning', approvable: true },
  corrected: { label: 'Corretta', variant: 'success', approvable: true },
  approved: { label: 'Approvata', variant: 'info', approvable: false },
  closed: { label: 'Chiusa', variant: 'success', approvable: false },
};

/** The label, badge and approvability of a session status; any other value reads as closed. */
export function sessionStatusView(status: string): StatusView {
  return STATUS_VIEWS[status] ?? { label: 'Chiusa', variant: 'success', approvable: false };
}

export const EVENT_TYPE_OPTIONS: readonly { value: PunchEventType; label: string }[] = [
  { value: 'clock_in', label: 'Entrata' },
  { value: 'clock_out', label: 'Uscita' },
  { value: 'break_start', label: 'Inizio pausa' },
  { value: 'break_end', label: 'Fine pausa' },
];

/** The three counters above the tabs. */
export function timeClockCounters(
  sessions: readonly TimeClockSession[] | null,
  employees: readonly Employee[] | null,
  devices: readonly TimeClockDevice[] | null,
) {
  return {
    openSessions: sessions?.filter((session) => session.status === 'open').length ?? 0,
    employees: employees?.length ?? 0,
    activeDevices: devices?.filter((device) => device.status === 'active').length ?? 0,
  };
}

const pad = (value: number) => String(value).padStart(2, '0');

/** The current local date and time to the minute, as a date-time box holds it: YYYY-MM-DDTHH:MM. */
export function localDateTimeText(now: Date): string {
  return `${String(now.getFullYear())}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}T${pad(now.getHours())}:${pad(now.getMinutes())}`;
}

/**
 * The UTC instant of a local date and time (YYYY-MM-DDTHH:MM; seconds are dropped), or null
 * when the text is not one or names a local time that does not exist (a day like 30
 * February, or the hour skipped when the clocks go forward).
 */
export function localDateTimeToUtc(text: string): string | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::\d{2})?$/.exec(text.trim());
  if (match === null) return null;
  const [year, month, day, hour, minute] = match.slice(1).map(Number);
  const local = new Date(year ?? 0, (month ?? 1) - 1, day, hour, minute);
  const same =
    local.getFullYear() === year &&
    local.getMonth() === (month ?? 1) - 1 &&
    local.getDate() === day &&
    local.getHours() === hour &&
    local.getMinutes() === minute;
  return same && !Number.isNaN(local.getTime()) ? local.toISOString() : null;
}

export interface ManualPunchForm {
  employeeId: string;
  storeId: string;
  eventType: PunchEventType;
  occurredAt: string;
  note: string;
}

/** The request body of a manual punch, or null when the date and time cannot be converted. */
export function manualPunchBody(form: ManualPunchForm): ManualPunchBody | null {
  const occurredAt = localDateTimeToUtc(form.occurredAt);
  if (occurredAt === null) return null;
  const note = form.note.trim();
  return {
    employeeId: form.employeeId,
    storeId: form.storeId,
    eventType: form.eventType,
    occurredAt,
    note: note === '' ? null : note,
  };
}

/** The employees a manual punch may name: the active ones. */
export function punchableEmployees(employees: readonly Employee[]): Employee[] {
  return employees.filter((employee) => employee.status === 'active');
}

export const employeeOptionLabel = (employee: Employee) =>
  `${employee.employeeCode} · ${employee.firstName} ${employee.lastName}`;

/** The location a choice falls back to: the chosen one while still active, else the first active one. */
export function activeLocationChoice(chosen: string, activeStoreIds: readonly string[]): string {
  if (chosen !== '' && activeStoreIds.includes(chosen)) return chosen;
  return activeStoreIds[0] ?? '';
}

export interface QuickEmployeeForm {
  employeeCode: string;
  pin: string;
  firstName: string;
  lastName: string;
  jobTitle: string;
  storeId: string;
}

export const EMPTY_QUICK_EMPLOYEE: Omit<QuickEmployeeForm, 'storeId'> = {
  employeeCode: '',
  pin: '',
  firstName: '',
  lastName: '',
  jobTitle: '',
};

/** The body of the short new-employee form (an empty job title stays an empty text). */
export function quickEmployeeBody(form: QuickEmployeeForm) {
  const pin = form.pin.trim();
  return {
    employeeCode: form.employeeCode.trim(),
    firstName: form.firstName.trim(),
    lastName: form.lastName.trim(),
    jobTitle: form.jobTitle.trim(),
    pin: pin === '' ? null : pin,
    storeIds: form.storeId === '' ? [] : [form.storeId],
  };
}

/** The body of a new web kiosk. */
export function kioskDeviceBody(name: string, storeId: string) {
  return {
    storeId,
    name: name.trim(),
    vendor: 'kiosk',
    direction: 'alternating',
    apiAuthMode: 'none',
    syncEnabled: false,
  };
}
