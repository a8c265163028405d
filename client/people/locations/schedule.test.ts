import { describe, expect, it } from 'vitest';
import { crossesMidnight, timeRangeText, toggleWeekday, weekdaySummary } from './schedule';

describe('weekday summary', () => {
  it.each([
    [[1, 2, 3, 4, 5, 6, 7], 'Tutti i giorni'],
    [[7, 6, 5, 4, 3, 2, 1], 'Tutti i giorni'],
    [[6, 1, 2, 3, 4, 5], 'Lun–Sab'],
    [[1, 2, 3, 4, 5], 'Lun–Ven'],
    [[1, 2, 3, 4, 6], 'Lun · Mar · Mer · Gio · Sab'],
    [[2, 3, 4, 5, 6, 7], 'Mar · Mer · Gio · Ven · Sab · Dom'],
    [[7], 'Dom'],
    [[0, 3, 8], '? · Mer · ?'],
    [[], ''],
  ])('%j reads %j', (days, text) => {
    expect(weekdaySummary(days)).toBe(text);
  });
});

describe('overnight rule', () => {
  it.each([
    ['22:00', '06:00', true, '22:00–06:00 (+1)'],
    ['08:00', '08:00', true, '08:00–08:00 (+1)'],
    ['09:00', '17:00', false, '09:00–17:00'],
    ['09:00:00', '17:00:00', false, '09:00–17:00'],
    ['23:30:00', '00:15', true, '23:30–00:15 (+1)'],
    ['25:99', '06:00', true, '25:99–06:00 (+1)'],
  ])('%j to %j crosses midnight: %s, written %j', (start, end, crosses, text) => {
    expect(crossesMidnight(start, end)).toBe(crosses);
    expect(timeRangeText(start, end)).toBe(text);
  });
});

describe('day toggles', () => {
  it.each([
    [[1, 2, 3, 4, 5], 6, [1, 2, 3, 4, 5, 6]],
    [[1, 2, 3, 4, 5], 3, [1, 2, 4, 5]],
    [[2, 7], 1, [1, 2, 7]],
    [[], 4, [4]],
  ])('%j toggling %i gives %j', (days, day, result) => {
    expect(toggleWeekday(days, day)).toEqual(result);
  });
});
