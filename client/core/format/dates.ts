const LOCALE = 'it-IT';
const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

export type DateInput = string | Date | null | undefined;

const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(name: string, options: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  let formatter = formatters.get(name);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat(LOCALE, options);
    formatters.set(name, formatter);
  }
  return formatter;
}

/**
 * Reads a calendar date (YYYY-MM-DD, as local midnight so it never shifts a day
 * west of UTC), a timestamp or a Date. Missing or unreadable input gives null.
 */
export function toDate(input: DateInput): Date | null {
  if (input === null || input === undefined || input === '') return null;
  let date: Date;
  if (input instanceof Date) {
    date = input;
  } else {
    const match = ISO_DATE.exec(input);
    date = match
      ? new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]))
      : new Date(input);
    if (match) date.setFullYear(Number(match[1]));
  }
  return Number.isNaN(date.getTime()) ? null : date;
}

function format(name: string, options: Intl.DateTimeFormatOptions): (input: DateInput) => string {
  return (input) => {
    const date = toDate(input);
    return date ? formatterFor(name, options).format(date) : '';
  };
}

/** "05 gen 2026"; empty text for missing or unreadable input. */
export const formatDate = format('date', { day: '2-digit', month: 'short', year: 'numeric' });

/** "05 gen 2026, 14:30". */
export const formatDateTime = format('dateTime', {
  day: '2-digit',
  month: 'short',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

/** "05 gen, 14:30" (no year), for lists of recent events. */
export const formatShortDateTime = format('shortDateTime', {
  day: '2-digit',
  month: 'short',
  hour: '2-digit',
  minute: '2-digit',
});

/** "gennaio 2026", for month headings of calendars and period pickers. */
export const formatMonthYear = format('monthYear', { month: 'long', year: 'numeric' });

/** "gen", for compact month axes. */
export const formatMonthShort = format('monthShort', { month: 'short' });

/** "lun 05 gen", for the day headers of week views. */
export const formatDayHeader = format('dayHeader', {
  weekday: 'short',
  day: '2-digit',
  month: 'short',
});

function pad(value: number, length = 2): string {
  return String(value).padStart(length, '0');
}

/** The local calendar day of a date as YYYY-MM-DD (never its UTC day). */
export function toIsoDate(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** Today's local calendar day as YYYY-MM-DD. */
export function todayIsoDate(): string {
  return toIsoDate(new Date());
}

/** The local month of a date as YYYY-MM. */
export function toIsoMonth(date: Date): string {
  return toIsoDate(date).slice(0, 7);
}

/** A time of day for display and editing: "HH:MM:SS" and "HH:MM" both give "HH:MM". */
export function toTimeOfDay(value: string | null | undefined): string {
  return (value ?? '').slice(0, 5);
}

/** "2026-03-05" → "05/03/2026"; anything that is not YYYY-MM-DD gives empty text. */
export function isoToDmy(value: string | null | undefined): string {
  const match = ISO_DATE.exec(value ?? '');
  return match ? `${match[3] ?? ''}/${match[2] ?? ''}/${match[1] ?? ''}` : '';
}

function daysInMonth(year: number, month: number): number {
  if (month === 2) {
    const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
    return leap ? 29 : 28;
  }
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

/** "05/03/2026" → "2026-03-05"; null unless the text is exactly DD/MM/YYYY of a real day. */
export function dmyToIso(text: string): string | null {
  const match = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(text.trim());
  if (!match) return null;
  const [, dd = '', mm = '', yyyy = ''] = match;
  const day = Number(dd);
  const month = Number(mm);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(Number(yyyy), month)) return null;
  return `${yyyy}-${mm}-${dd}`;
}

/** Masks typed text as a date: digits only (at most eight), slashes inserted. */
export function maskDmy(text: string): string {
  const digits = text.replace(/\D/g, '').slice(0, 8);
  if (digits.length <= 2) return digits;
  if (digits.length <= 4) return `${digits.slice(0, 2)}/${digits.slice(2)}`;
  return `${digits.slice(0, 2)}/${digits.slice(2, 4)}/${digits.slice(4)}`;
}
