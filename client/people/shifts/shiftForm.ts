import { toIsoDate, toTimeOfDay } from '../../core/format';
import { breakMinutesOf, netDurationText, type PresetTimes } from './plan';
import type { Shift, ShiftWrite } from './types';

/** The shift dialog's form, all text. Quick mode has `quick` set and no `id`. */
export interface ShiftForm {
  id: string;
  quick: boolean;
  templateId: string;
  employeeId: string;
  shiftDate: string;
  startTime: string;
  endTime: string;
  shiftTypeId: string;
  workAreaId: string;
  breakMinutes: string;
  notes: string;
}

export type ShiftDialogMode = 'quick' | 'new' | 'edit';

const EMPTY: ShiftForm = {
  id: '',
  quick: false,
  templateId: '',
  employeeId: '',
  shiftDate: '',
  startTime: '',
  endTime: '',
  shiftTypeId: '',
  workAreaId: '',
  breakMinutes: '0',
  notes: '',
};

/** A cell's quick add: its employee and day, the preset times, the usual work area. */
export function quickAddForm(
  employeeId: string,
  day: Date,
  preset: { templateId: string } & PresetTimes,
  workAreaId: string,
): ShiftForm {
  return {
    ...EMPTY,
    quick: true,
    employeeId,
    shiftDate: toIsoDate(day),
    ...preset,
    workAreaId,
  };
}

/** "Nuovo turno": the first employee of the grid, the week's Monday, the location's hours, no area. */
export function newShiftForm(employeeId: string, monday: Date, hours: PresetTimes): ShiftForm {
  return { ...EMPTY, employeeId, shiftDate: toIsoDate(monday), ...hours, breakMinutes: '0' };
}

/** A shift as the form edits it: times cut to HH:MM, null type and notes as empty text. */
export function editShiftForm(shift: Shift): ShiftForm {
  return {
    ...EMPTY,
    id: shift.id,
    employeeId: shift.employeeId,
    shiftDate: shift.shiftDate,
    startTime: toTimeOfDay(shift.startTime),
    endTime: toTimeOfDay(shift.endTime),
    shiftTypeId: shift.shiftTypeId ?? '',
    workAreaId: shift.workAreaId,
    breakMinutes: String(shift.breakMinutes),
    notes: shift.notes ?? '',
  };
}

export function modeOf(form: ShiftForm): ShiftDialogMode {
  if (form.id !== '') return 'edit';
  return form.quick ? 'quick' : 'new';
}

/** The create or update body: no checks, the server decides. */
export function shiftBody(form: ShiftForm, storeId: string): ShiftWrite {
  const notes = form.notes.trim();
  return {
    storeId,
    employeeId: form.employeeId,
    shiftDate: form.shiftDate,
    startTime: form.startTime,
    endTime: form.endTime,
    shiftTypeId: form.shiftTypeId === '' ? null : form.shiftTypeId,
    workAreaId: form.workAreaId,
    breakMinutes: breakMinutesOf(form.breakMinutes),
    notes: notes === '' ? null : notes,
  };
}

/** "Riepilogo: 2026-03-05 · 22:00–06:00 · 7h 30m netti (pausa 30 min)". */
export function summaryText(form: ShiftForm): string {
  const pause = breakMinutesOf(form.breakMinutes);
  const net = netDurationText(form.startTime, form.endTime, form.breakMinutes);
  const text = `Riepilogo: ${form.shiftDate} · ${form.startTime}–${form.endTime} · ${net} netti`;
  return pause > 0 ? `${text} (pausa ${String(pause)} min)` : text;
}
