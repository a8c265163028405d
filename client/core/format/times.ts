/** A time of day typed as hours and minutes, always shown on the 24-hour clock. */

export type TimePart = 'hours' | 'minutes';

const pad = (value: number) => String(value).padStart(2, '0');

/**
 * Keeps what was typed in HH:MM shape: digits and one colon, at most two digits
 * on each side. A colon after one digit of hours pads it ("9:" → "09:"); without a
 * colon the colon is put in after the hours ("1730" → "17:30"), and a first digit
 * above 2 can only be a one-digit hour ("930" → "09:30").
 */
export function maskTime(text: string): string {
  const colon = text.indexOf(':');
  if (colon >= 0) {
    const hours = text.slice(0, colon).replace(/\D/g, '').slice(0, 2);
    const minutes = text
      .slice(colon + 1)
      .replace(/\D/g, '')
      .slice(0, 2);
    if (hours === '') return minutes === '' ? '' : `:${minutes}`;
    return `${hours.padStart(2, '0')}:${minutes}`;
  }
  const digits = text.replace(/\D/g, '').slice(0, 4);
  if (digits.length >= 2 && digits[0] !== undefined && digits[0] > '2') {
    return `0${digits[0]}:${digits.slice(1, 3)}`;
  }
  if (digits.length <= 2) return digits;
  return `${digits.slice(0, 2)}:${digits.slice(2)}`;
}

/**
 * "HH:MM" for a real time of day: hours 0–23 with one or two digits, then two digits
 * of minutes 0–59; hours alone (or followed by the colon) mean the full hour.
 * Anything else gives null.
 */
export function parseTime(text: string): string | null {
  const match = /^(\d{1,2})(?::(\d{2})?)?$/.exec(text.trim());
  if (!match) return null;
  const hours = Number(match[1]);
  const minutes = Number(match[2] ?? '0');
  if (hours > 23 || minutes > 59) return null;
  return `${pad(hours)}:${pad(minutes)}`;
}

/**
 * Moves one part of a time by `delta`, going round within the part (23 → 00 for the
 * hours, 59 → 00 for the minutes, without touching the other part). Text that is not
 * a time starts from 00:00.
 */
export function stepTime(text: string, part: TimePart, delta: number): string {
  const time = parseTime(text) ?? '00:00';
  let hours = Number(time.slice(0, 2));
  let minutes = Number(time.slice(3, 5));
  if (part === 'hours') hours = (((hours + delta) % 24) + 24) % 24;
  else minutes = (((minutes + delta) % 60) + 60) % 60;
  return `${pad(hours)}:${pad(minutes)}`;
}

/** The part of "HH:MM" that a caret position stands in: hours up to the colon. */
export function timePartAt(caret: number): TimePart {
  return caret <= 2 ? 'hours' : 'minutes';
}
