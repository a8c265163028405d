import { toTimeOfDay } from '../../core/format';
import type { Employee } from '../staff';
import type { ShiftTemplate, WorkArea } from '../locations';
import type { Shift, ShiftType } from './types';

const DAY_MINUTES = 1440;

/** Minutes after midnight of "HH:MM" or "HH:MM:SS"; null when a part is not a number. */
export function minutesOf(time: string): number | null {
  const [hours, minutes] = time.split(':');
  if (hours === undefined || minutes === undefined) return null;
  if (!/^\d+$/.test(hours) || !/^\d+$/.test(minutes)) return null;
  return Number(hours) * 60 + Number(minutes);
}

/** From start to end; an end not later than the start is on the next day (equal: 24 hours). */
export function spanMinutes(start: number, end: number): number {
  return end > start ? end - start : DAY_MINUTES - start + end;
}

/** The break as sent: the number typed, 0 when empty or not a number. */
export function breakMinutesOf(text: string): number {
  const trimmed = text.trim();
  const value = Number(trimmed);
  return trimmed === '' || !Number.isFinite(value) ? 0 : Math.trunc(value);
}

/** "7h 30m": the span less the break (never below zero); "—" when a time cannot be read. */
export function netDurationText(start: string, end: string, breakText: string): string {
  const from = minutesOf(start);
  const to = minutesOf(end);
  if (from === null || to === null) return '—';
  const net = Math.max(0, spanMinutes(from, to) - Math.max(0, breakMinutesOf(breakText)));
  return `${String(Math.floor(net / 60))}h ${String(net % 60).padStart(2, '0')}m`;
}

/** The paid hours of a shift: span less break, never negative; 0 when a time cannot be read. */
export function shiftHours(shift: Pick<Shift, 'startTime' | 'endTime' | 'breakMinutes'>): number {
  const from = minutesOf(shift.startTime);
  const to = minutesOf(shift.endTime);
  if (from === null || to === null) return 0;
  return Math.max(0, (spanMinutes(from, to) - shift.breakMinutes) / 60);
}

export interface WeekTotals {
  shifts: number;
  hours: number;
  employees: number;
}

/** Over every loaded shift, those of employees without a row too. */
export function weekTotals(shifts: readonly Shift[]): WeekTotals {
  return {
    shifts: shifts.length,
    hours: shifts.reduce((sum, shift) => sum + shiftHours(shift), 0),
    employees: new Set(shifts.map((shift) => shift.employeeId)).size,
  };
}

/** "12 turni · 96.0 ore · 3 dipendenti". */
export function totalsText(totals: WeekTotals): string {
  return `${String(totals.shifts)} turni · ${totals.hours.toFixed(1)} ore · ${String(totals.employees)} dipendenti`;
}

/** Whether the shift ends the next day: its end is not later than its start. */
export function endsNextDay(start: string, end: string): boolean {
  return toTimeOfDay(end) <= toTimeOfDay(start);
}

/** "22:00-06:00 +1" as a cell shows a shift. */
export function shiftTimesText(shift: Pick<Shift, 'startTime' | 'endTime'>): string {
  const range = `${toTimeOfDay(shift.startTime)}-${toTimeOfDay(shift.endTime)}`;
  return endsNextDay(shift.startTime, shift.endTime) ? `${range} +1` : range;
}

/** "Pausa 30′" or "Senza pausa". */
export function breakText(minutes: number): string {
  return minutes > 0 ? `Pausa ${String(minutes)}′` : 'Senza pausa';
}

/** The grid's rows: the active employees assigned to the location, by last and first name. */
export function gridEmployees(employees: readonly Employee[], storeId: string): Employee[] {
  const key = (employee: Employee) => `${employee.lastName} ${employee.firstName}`;
  return employees
    .filter((employee) => employee.status === 'active' && employee.storeIds.includes(storeId))
    .sort((a, b) => key(a).localeCompare(key(b), 'it'));
}

/** The location's active work areas, in server order. */
export function offeredAreas(areas: readonly WorkArea[]): WorkArea[] {
  return areas.filter((area) => area.isActive);
}

/** The active types with a bonus, then the chosen type when it is not among them. */
export function offeredBonusTypes(types: readonly ShiftType[], chosenId: string): ShiftType[] {
  const offered = types.filter((type) => type.isActive && type.bonusCents > 0);
  const chosen = types.find((type) => type.id === chosenId);
  return chosen && !offered.includes(chosen) ? [...offered, chosen] : offered;
}

/** The active templates, only of the chosen type's family when a type is chosen. */
export function offeredTemplates(
  templates: readonly ShiftTemplate[],
  types: readonly ShiftType[],
  chosenTypeId: string,
): ShiftTemplate[] {
  const family = types.find((type) => type.id === chosenTypeId)?.family;
  return templates.filter(
    (template) => template.isActive && (family === undefined || template.family === family),
  );
}

export interface PresetTimes {
  startTime: string;
  endTime: string;
  breakMinutes: string;
}

/** The location's working hours (HH:MM), each "09:00" or "17:00" when missing. */
export function locationHours(workStartTime: string, workEndTime: string): PresetTimes {
  return {
    startTime: toTimeOfDay(workStartTime) || '09:00',
    endTime: toTimeOfDay(workEndTime) || '17:00',
    breakMinutes: '0',
  };
}

/** A template's times as the form holds them. */
export function templateTimes(template: ShiftTemplate): PresetTimes {
  return {
    startTime: toTimeOfDay(template.startTime),
    endTime: toTimeOfDay(template.endTime),
    breakMinutes: String(template.breakMinutes),
  };
}

/** A quick add's times: the first active template's, else the location's hours. */
export function quickAddTimes(
  templates: readonly ShiftTemplate[],
  workStartTime: string,
  workEndTime: string,
): { templateId: string } & PresetTimes {
  const first = templates.find((template) => template.isActive);
  if (first) return { templateId: first.id, ...templateTimes(first) };
  return { templateId: '', ...locationHours(workStartTime, workEndTime) };
}

/** The employee's usual area when it is offered, else the first offered area, else none. */
export function usualArea(accessAreaId: string | null, offered: readonly WorkArea[]): string {
  if (accessAreaId !== null && offered.some((area) => area.id === accessAreaId)) {
    return accessAreaId;
  }
  return offered[0]?.id ?? '';
}
