import {
  listAnswer,
  type RawRecord,
  readFlag,
  readId,
  readInteger,
  readOptionalText,
  readText,
} from '../../core/data';
import type { Shift, ShiftType } from './types';

/** Reads one shift; times are kept as sent, so that unreadable ones still show. */
export function toShift(raw: RawRecord): Shift | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    employeeId: readId(raw.employeeId),
    shiftDate: readText(raw.shiftDate),
    startTime: readText(raw.startTime),
    endTime: readText(raw.endTime),
    breakMinutes: readInteger(raw.breakMinutes),
    shiftTypeId: readOptionalText(raw.shiftTypeId),
    workAreaId: readId(raw.workAreaId),
    workAreaName: readText(raw.workAreaName),
    notes: readOptionalText(raw.notes),
  };
}

export function toShiftType(raw: RawRecord): ShiftType | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    label: readText(raw.label),
    family: readText(raw.family, 'staff'),
    bonusCents: readInteger(raw.bonusCents),
    isActive: readFlag(raw.isActive),
  };
}

export const shiftsAnswer = listAnswer(toShift);
export const shiftTypesAnswer = listAnswer(toShiftType);
