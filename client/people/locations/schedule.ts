import { toTimeOfDay } from '../../core/format';

export const WEEKDAY_NAMES = ['Lun', 'Mar', 'Mer', 'Gio', 'Ven', 'Sab', 'Dom'] as const;

function sameDays(days: readonly number[], from: number, to: number): boolean {
  return days.length === to - from + 1 && days.every((day, index) => day === from + index);
}

/** "Tutti i giorni", "Lun–Sab", "Lun–Ven" or the short names joined with " · ". */
export function weekdaySummary(weekdays: readonly number[]): string {
  const days = [...weekdays].sort((a, b) => a - b);
  if (sameDays(days, 1, 7)) return 'Tutti i giorni';
  if (sameDays(days, 1, 6)) return 'Lun–Sab';
  if (sameDays(days, 1, 5)) return 'Lun–Ven';
  return days.map((day) => WEEKDAY_NAMES[day - 1] ?? '?').join(' · ');
}

/** Adds a missing day (keeping the list ascending) or removes a present one. */
export function toggleWeekday(weekdays: readonly number[], day: number): number[] {
  if (weekdays.includes(day)) return weekdays.filter((d) => d !== day);
  return [...weekdays, day].sort((a, b) => a - b);
}

/** A range crosses midnight when its end is not later than its start (equal times included). */
export function crossesMidnight(start: string, end: string): boolean {
  return toTimeOfDay(end) <= toTimeOfDay(start);
}

/** "22:00–06:00 (+1)": the range, marked when it ends the next day. */
export function timeRangeText(start: string, end: string): string {
  const range = `${toTimeOfDay(start)}–${toTimeOfDay(end)}`;
  return crossesMidnight(start, end) ? `${range} (+1)` : range;
}
