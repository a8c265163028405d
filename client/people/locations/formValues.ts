import { toTimeOfDay } from '../../core/format';

/** A whole number typed in a number box; empty or unreadable text gives 0. */
export function numberOrZero(text: string): number {
  const trimmed = text.trim();
  const value = Number(trimmed);
  return trimmed !== '' && Number.isFinite(value) ? Math.trunc(value) : 0;
}

const TIME_OF_DAY = /^([01]\d|2[0-3]):[0-5]\d$/;

/**
 * A stored time as a time box shows it (HH:MM). A time the box cannot show, such as
 * "25:99", starts empty, so what is saved is what the user sees.
 */
export function timeBoxValue(value: string | null | undefined): string {
  const time = toTimeOfDay(value);
  return TIME_OF_DAY.test(time) ? time : '';
}
