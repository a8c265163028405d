/** A planned shift of an employee at a location. */
export interface Shift {
  id: string;
  employeeId: string;
  /** YYYY-MM-DD, the day on which the shift starts. */
  shiftDate: string;
  /** HH:MM or HH:MM:SS; an end not later than the start ends on the next day. */
  startTime: string;
  endTime: string;
  /** Unpaid break. */
  breakMinutes: number;
  /** The bonus-bearing shift type, or null. */
  shiftTypeId: string | null;
  workAreaId: string;
  workAreaName: string;
  /** Instructions for the employee. */
  notes: string | null;
}

/** A bonus rule of a location: a shift of this type adds `bonusCents` to the pay. */
export interface ShiftType {
  id: string;
  label: string;
  /** `staff` or `cash`, as for shift templates; kept as the server sent it. */
  family: string;
  bonusCents: number;
  isActive: boolean;
}

/** The body of a shift create or update. */
export interface ShiftWrite {
  storeId: string;
  employeeId: string;
  shiftDate: string;
  startTime: string;
  endTime: string;
  shiftTypeId: string | null;
  /** As chosen, possibly empty: the server says it is required. */
  workAreaId: string;
  breakMinutes: number;
  notes: string | null;
}
