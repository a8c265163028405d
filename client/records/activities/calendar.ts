import { formatMonthYear, toIsoDate } from '../../core/format';
import type { ActivityRecord } from './types';

/** The calendar header, Monday first. */
export const WEEKDAY_NAMES = ['Lun', 'Mar', 'Mer', 'Gio', 'Ven', 'Sab', 'Dom'] as const;

/** The cells of a month grid: six weeks of seven days. */
export const GRID_CELLS = 42;

/** One day of the month grid. */
export interface DayCell {
  date: Date;
  /** YYYY-MM-DD of the local day. */
  iso: string;
  inMonth: boolean;
  isToday: boolean;
}

/** The first day of the date's month at 12:00 local time: all month arithmetic works on these. */
export function monthAnchor(date: Date): Date {
  return new Date(date.getFullYear(), date.getMonth(), 1, 12);
}

/** The anchor `count` months after (before, when negative) the given one. */
export function addMonths(anchor: Date, count: number): Date {
  return new Date(anchor.getFullYear(), anchor.getMonth() + count, 1, 12);
}

/** "Gennaio 2025": the it-IT month name and year, first letter upper-cased. */
export function monthTitle(anchor: Date): string {
  const text = formatMonthYear(anchor);
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/**
 * The 42 days shown for the month of `anchor`, from the Monday on or before its first day
 * (six days earlier for a month starting on Sunday, the 1st itself for one starting on Monday).
 */
export function monthGrid(anchor: Date, today: Date): DayCell[] {
  const year = anchor.getFullYear();
  const month = anchor.getMonth();
  const first = new Date(year, month, 1, 12);
  const back = (first.getDay() + 6) % 7;
  const todayIso = toIsoDate(today);
  return Array.from({ length: GRID_CELLS }, (_unused, index) => {
    const date = new Date(year, month, 1 - back + index, 12);
    const iso = toIsoDate(date);
    return {
      date,
      iso,
      inMonth: date.getMonth() === month && date.getFullYear() === year,
      isToday: iso === todayIso,
    };
  });
}

/** A calendar date YYYY-MM-DD at 12:00 local time, or null for any other text. */
function noonOf(isoDate: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoDate);
  if (!match) return null;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]), 12);
  date.setFullYear(Number(match[1]));
  return Number.isNaN(date.getTime()) ? null : date;
}

/**
 * The month to show when a fiscal year is chosen: the current month when it lies within the
 * year's months; else the year's last month when today is past its end (at 12:00 of its last
 * day), else its first month. A year whose bounds cannot be read leaves `shown` as it is.
 */
export function shownMonthFor(year: { start: string; end: string }, now: Date, shown: Date): Date {
  const start = noonOf(year.start);
  const end = noonOf(year.end);
  if (start === null || end === null) return shown;
  const current = monthAnchor(now);
  const first = monthAnchor(start);
  const last = monthAnchor(end);
  if (current.getTime() >= first.getTime() && current.getTime() <= last.getTime()) return current;
  return now.getTime() > end.getTime() ? last : first;
}

/**
 * The order of a day's activities: open before done, then the priority compared as text (so
 * high, low, medium), then as the server listed them.
 */
export function compareInDay(a: ActivityRecord, b: ActivityRecord): number {
  if (a.isDone !== b.isDone) return a.isDone ? 1 : -1;
  if (a.priority === b.priority) return 0;
  return a.priority < b.priority ? -1 : 1;
}

/** The activities by due date, each day in the day order. */
export function groupByDay(
  activities: readonly ActivityRecord[],
): ReadonlyMap<string, ActivityRecord[]> {
  const days = new Map<string, ActivityRecord[]>();
  for (const activity of activities) {
    const day = days.get(activity.dueDate);
    if (day) day.push(activity);
    else days.set(activity.dueDate, [activity]);
  }
  for (const day of days.values()) day.sort(compareInDay);
  return days;
}

/** The chips a day cell shows before "+{n} altre". */
export const CHIPS_PER_DAY = 3;
