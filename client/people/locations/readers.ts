import {
  listAnswer,
  readFlag,
  readInteger,
  readList,
  readOptionalText,
  readText,
  recordAnswer,
  recordWithId,
} from '../../core/data';
import { type Location, type WorkArea, type ShiftTemplate, DEFAULT_TIMEZONE } from './types';

export const toLocation = recordWithId((raw, id): Location => ({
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
}));

export const toWorkArea = recordWithId((raw, id): WorkArea => ({
  id,
  code: readText(raw.code),
  name: readText(raw.name),
  sortOrder: readInteger(raw.sortOrder),
  isActive: readFlag(raw.isActive),
}));

function readWeekdays(value: unknown): number[] {
  if (!Array.isArray(value)) return [];
  return value.filter((day): day is number => typeof day === 'number' && Number.isFinite(day));
}

export const toShiftTemplate = recordWithId((raw, id): ShiftTemplate => ({
  id,
  name: readText(raw.name),
  family: readText(raw.family, 'staff'),
  startTime: readText(raw.startTime),
  endTime: readText(raw.endTime),
  breakMinutes: readInteger(raw.breakMinutes),
  weekdays: readWeekdays(raw.weekdays),
  isActive: readFlag(raw.isActive),
}));

export const toLocations = (body: unknown) => readList(body, toLocation);
export const toWorkAreas = (body: unknown) => readList(body, toWorkArea);
export const toShiftTemplates = (body: unknown) => readList(body, toShiftTemplate);

/** The answers the location screens load; a body of another shape is refused. */
export const locationsAnswer = listAnswer(toLocation);
export const locationAnswer = recordAnswer(toLocation);
export const workAreasAnswer = listAnswer(toWorkArea);
export const shiftTemplatesAnswer = listAnswer(toShiftTemplate);
