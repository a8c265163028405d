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
