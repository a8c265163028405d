import { toDate, toIsoDate } from '../../core/format';

/** The first and last day (YYYY-MM-DD) of a fiscal year. */
export interface DayRange {
  start: string;
  end: string;
}

/** The same local day at 12:00, so that adding days never crosses a daylight-saving change into another day. */
export function atNoon(date: Date): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate(), 12);
}

/** The local day `days` after the date's (before, when negative), at 12:00. */
export function addDays(date: Date, days: number): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + days, 12);
}

/** The Monday of the date's week (Monday to Sunday), at 12:00. */
export function mondayOf(date: Date): Date {
  return addDays(date, -((date.getDay() + 6) % 7));
}

/** A YYYY-MM-DD day at 12:00 local; null when it cannot be read. */
export function dayAtNoon(iso: string): Date | null {
  const date = toDate(iso);
  return date ? atNoon(date) : null;
}

/** The seven days of the week starting on the Monday, each at 12:00. */
export function weekDays(monday: Date): Date[] {
  return Array.from({ length: 7 }, (_, index) => addDays(monday, index));
}

/** The days a week covers, as the shift list's `from` and `to`. */
export function weekRange(monday: Date): DayRange {
  return { start: toIsoDate(monday), end: toIsoDate(addDays(monday, 6)) };
}

/**
 * The week, kept inside the fiscal year: no earlier than the week of its first day and
 * no later than the week of its last day. Without a fiscal year any week stands.
 */
export function clampWeek(monday: Date, year: DayRange | null): Date {
  const week = mondayOf(monday);
  if (year === null) return week;
  const first = dayAtNoon(year.start);
  const last = dayAtNoon(year.end);
  if (first !== null && week < mondayOf(first)) return mondayOf(first);
  if (last !== null && week > mondayOf(last)) return mondayOf(last);
  return week;
}

/**
 * The week "Oggi" goes to: today's, when today lies in the fiscal year (or there is none);
 * after the year, the week of its last day; before it, the week of its first day.
 */
export function todayWeek(today: Date, year: DayRange | null): Date {
  if (year === null) return mondayOf(today);
  const day = toIsoDate(today);
  const target =
    day > year.end ? dayAtNoon(year.end) : day < year.start ? dayAtNoon(year.start) : today;
  return clampWeek(mondayOf(target ?? today), year);
}
