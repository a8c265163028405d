import {
  type RawRecord,
  readFlag,
  readId,
  readInteger,
  readList,
  readOptionalText,
  readText,
} from '../../core/data';
import { type Location, type WorkArea, type ShiftTemplate, DEFAULT_TIMEZONE } from './types';

export function toLocation(raw: RawRecord): Location | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    code: readText(raw.code),
    name: readText(raw.name),
    kind: readText(raw.kind),
    address: readOptionalText(raw.address),
    city: readOptionalText(raw.city),
    postalCode: readOptionalText(raw.postalCode),
    province: readOptionalText(raw.province),
    country: readText(raw.country),
    timezone: readText(raw.timezone, DEFAULT_TIMEZONE),
    businessDayCutoff: readOptionalText(raw.businessDayCutoff),
    workStartTime: readText(raw.workStartTime),
    workEndTime: readText(raw.workEndTime),
    gettoneCents: readInteger(raw.gettoneCents),
    isActive: readFlag(raw.isActive),
  };
}

export function toWorkArea(raw: RawRecord): WorkArea | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    code: readText(raw.code),
    name: readText(raw.name),
    sortOrder: readInteger(raw.sortOrder),
    isActive: readFlag(raw.isActive),
  };
}

function readWeekdays(value: unknown): number[] {
  if (!Array.isArray(value)) return [];
  return value.filter((day): day is number => typeof day === 'number' && Number.isFinite(day));
}

export function toShiftTemplate(raw: RawRecord): ShiftTemplate | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    name: readText(raw.name),
    family: readText(raw.family, 'staff'),
    startTime: readText(raw.startTime),
    endTime: readText(raw.endTime),
    breakMinutes: readInteger(raw.breakMinutes),
    weekdays: readWeekdays(raw.weekdays),
    isActive: readFlag(raw.isActive),
  };
}

export const toLocations = (body: unknown) => readList(body, toLocation);
export const toWorkAreas = (body: unknown) => readList(body, toWorkArea);
export const toShiftTemplates = (body: unknown) => readList(body, toShiftTemplate);
