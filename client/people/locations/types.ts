import {
  readFlag,
  readId,
  readInteger,
  readList,
  readOptionalText,
  readText,
  type RawRecord,
} from '../shared/readers';

/** The location kinds the screens know; any other value reads as a generic location. */
export type LocationKind = 'store' | 'warehouse' | 'office' | 'other';

/** A location ("store") of the active company. */
export interface Location {
  id: string;
  /** Short code, e.g. "MILANO-01". */
  code: string;
  name: string;
  /** One of `LocationKind`, kept as the server sent it. */
  kind: string;
  address: string | null;
  city: string | null;
  postalCode: string | null;
  /** At most 4 characters. */
  province: string | null;
  country: string;
  /** IANA time-zone name. */
  timezone: string;
  /** HH:MM or HH:MM:SS; null means the company's value. */
  businessDayCutoff: string | null;
  /** Default working hours (HH:MM[:SS]), or empty text. */
  workStartTime: string;
  workEndTime: string;
  /** Token amount per shift, in cents. */
  gettoneCents: number;
  isActive: boolean;
}

/** An operational area of a location (bar, hall, kitchen…). */
export interface WorkArea {
  id: string;
  /** Upper-case, e.g. "BAR". */
  code: string;
  name: string;
  /** Lower first. */
  sortOrder: number;
  isActive: boolean;
}

/** `staff` for a staff shift, `cash` for a fiscal till shift. */
export type TemplateFamily = 'staff' | 'cash';

/** A reusable shift pattern of a location. */
export interface ShiftTemplate {
  id: string;
  name: string;
  /** One of `TemplateFamily`, kept as the server sent it. */
  family: string;
  startTime: string;
  endTime: string;
  breakMinutes: number;
  /** 1 = Monday … 7 = Sunday. */
  weekdays: number[];
  isActive: boolean;
}

export const DEFAULT_TIMEZONE = 'Europe/Rome';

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
