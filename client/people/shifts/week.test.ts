import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { toIsoDate } from '../../core/format';
import { addDays, clampWeek, mondayOf, todayWeek, weekDays } from './week';

afterAll(() => {
  vi.unstubAllEnvs();
});

/** A local date-time from its parts, in whatever zone the test runs in. */
const at = (day: string, hour = 12, minute = 0) => {
  const [y = 0, m = 1, d = 1] = day.split('-').map(Number);
  return new Date(y, m - 1, d, hour, minute);
};

const year2025 = { start: '2025-01-01', end: '2025-12-31' };
// 2025 starts on a Wednesday; a fiscal year from Wednesday 3 June 2026 to Sunday 6 June 2027.
const fromWednesday = { start: '2026-06-03', end: '2027-06-06' };

// Rome changes its clocks on the last Sundays of March and October, New York on the second
// Sunday of March and the first of November: each weekend around those Sundays, at times of
// day near the ends of the day.
describe.each(['Europe/Rome', 'America/New_York'])('in %s', (zone) => {
  beforeAll(() => {
    vi.stubEnv('TZ', zone);
  });

  it.each([
    ['2026-03-28', 23, '2026-03-23'],
    ['2026-03-29', 0, '2026-03-23'],
    ['2026-03-29', 23, '2026-03-23'],
    ['2026-03-30', 0, '2026-03-30'],
    ['2026-03-08', 3, '2026-03-02'],
    ['2026-03-09', 0, '2026-03-09'],
    ['2026-10-25', 2, '2026-10-19'],
    ['2026-10-26', 12, '2026-10-26'],
    ['2026-11-01', 1, '2026-10-26'],
    ['2026-11-02', 23, '2026-11-02'],
    ['2026-01-01', 12, '2025-12-29'],
  ])('the Monday of %s at %i:00 is %s, at noon', (day, hour, monday) => {
    const result = mondayOf(at(day, hour));
    expect(toIsoDate(result)).toBe(monday);
    expect(result.getHours()).toBe(12);
  });

  it('walks a week across a clock change day by day', () => {
    // The zone is in force: the clocks do change within these weeks.
    expect(at('2026-03-02').getTimezoneOffset()).not.toBe(at('2026-03-30').getTimezoneOffset());
    expect(at('2026-10-19').getTimezoneOffset()).not.toBe(at('2026-11-02').getTimezoneOffset());
    const days = weekDays(mondayOf(at('2026-03-26'))).map(toIsoDate);
    expect(days).toEqual([
      '2026-03-23',
      '2026-03-24',
      '2026-03-25',
      '2026-03-26',
      '2026-03-27',
      '2026-03-28',
      '2026-03-29',
    ]);
    expect(toIsoDate(addDays(at('2026-10-25'), 7))).toBe('2026-11-01');
    expect(toIsoDate(addDays(at('2026-11-01'), -7))).toBe('2026-10-25');
  });
});

describe('week inside the fiscal year', () => {
  it.each([
    ['a week inside stays', '2025-06-11', year2025, '2025-06-09'],
    ['a week after the year goes to its last week', '2026-01-07', year2025, '2025-12-29'],
    ['the week after the last one stays on the last', '2026-01-05', year2025, '2025-12-29'],
    ['a week before the year goes to its first week', '2024-12-16', year2025, '2024-12-30'],
    ['the Monday before a Wednesday start is allowed', '2026-06-01', fromWednesday, '2026-06-01'],
    ['a week before it is not', '2026-05-25', fromWednesday, '2026-06-01'],
    ['without a fiscal year any week stands', '2030-01-09', null, '2030-01-07'],
  ])('%s', (_case, requested, year, monday) => {
    expect(toIsoDate(clampWeek(at(requested), year))).toBe(monday);
  });

  it.each([
    ['today in the year', '2025-07-17', year2025, '2025-07-14'],
    ['today after the year: its last week', '2026-03-12', year2025, '2025-12-29'],
    ['today before the year: its first week', '2024-11-20', year2025, '2024-12-30'],
    ['today before a year starting on a Wednesday', '2026-01-10', fromWednesday, '2026-06-01'],
    ['no fiscal year: the current week', '2026-03-12', null, '2026-03-09'],
  ])('"Oggi" with %s', (_case, today, year, monday) => {
    expect(toIsoDate(todayWeek(at(today, 9), year))).toBe(monday);
  });

  it('keeps the next week of the last allowed one where it is', () => {
    const last = todayWeek(at('2026-02-02'), year2025);
    expect(toIsoDate(last)).toBe('2025-12-29');
    expect(toIsoDate(clampWeek(addDays(last, 7), year2025))).toBe('2025-12-29');
    expect(toIsoDate(clampWeek(addDays(last, -7), year2025))).toBe('2025-12-22');
  });
});
