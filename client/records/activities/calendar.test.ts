import { describe, expect, it } from 'vitest';
import {
  addMonths,
  compareInDay,
  groupByDay,
  monthAnchor,
  monthGrid,
  monthTitle,
  shownMonthFor,
} from './calendar';
import type { ActivityRecord } from './types';

const at = (iso: string, hour = 12) => {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(y ?? 0, (m ?? 1) - 1, d ?? 1, hour);
};

function activity(id: string, priority: string, isDone = false, dueDate = '2026-03-10') {
  return {
    id,
    companyId: 'c1',
    title: id,
    description: null,
    dueDate,
    priority,
    assignee: null,
    isDone,
    createdAt: '',
    updatedAt: '',
    completedAt: null,
  } satisfies ActivityRecord;
}

describe('month grid', () => {
  it.each([
    // month, first cell, last cell, days of the month before the 1st
    ['2026-03-01', '2026-02-23', '2026-04-05', 6], // starts on Sunday
    ['2026-06-01', '2026-06-01', '2026-07-12', 0], // starts on Monday
    ['2026-02-01', '2026-01-26', '2026-03-08', 6], // February of 28 days, Sunday start
    ['2025-01-01', '2024-12-30', '2025-02-09', 2], // across the year
    ['2026-10-01', '2026-09-28', '2026-11-08', 3], // summer time ends inside the grid
  ])('of %s runs from %s to %s in 42 days', (month, first, last, before) => {
    const cells = monthGrid(monthAnchor(at(month)), at('2026-03-15'));
    expect(cells).toHaveLength(42);
    expect(cells[0]?.iso).toBe(first);
    expect(cells[41]?.iso).toBe(last);
    expect(cells.findIndex((cell) => cell.inMonth)).toBe(before);
    expect(cells.map((cell) => cell.date.getDay())).toEqual(
      Array.from({ length: 42 }, (_unused, index) => (index + 1) % 7),
    );
    // Every day once, in order.
    expect(new Set(cells.map((cell) => cell.iso)).size).toBe(42);
  });

  it('marks the days of the month and today', () => {
    const cells = monthGrid(monthAnchor(at('2026-03-01')), at('2026-03-15', 23));
    expect(cells.filter((cell) => cell.inMonth)).toHaveLength(31);
    expect(cells.filter((cell) => cell.isToday).map((cell) => cell.iso)).toEqual(['2026-03-15']);
    const april = monthGrid(monthAnchor(at('2026-04-01')), at('2026-03-31'));
    // Today shows as today also as a neighbouring month's day.
    expect(april.filter((cell) => cell.isToday).map((cell) => [cell.iso, cell.inMonth])).toEqual([
      ['2026-03-31', false],
    ]);
  });

  it.each([
    ['2025-01-15', 0, 'Gennaio 2025'],
    ['2025-01-31', 1, 'Febbraio 2025'],
    ['2025-12-31', 1, 'Gennaio 2026'],
    ['2025-03-31', -1, 'Febbraio 2025'],
    ['2025-01-01', -13, 'Dicembre 2023'],
  ])('titles %s moved %i months as %s', (day, months, title) => {
    expect(monthTitle(addMonths(monthAnchor(at(day)), months))).toBe(title);
  });
});

describe('shown month of a fiscal year', () => {
  const year = (y: number) => ({ start: `${String(y)}-01-01`, end: `${String(y)}-12-31` });
  const shown = at('2020-05-01');
  it.each([
    ['the current year: the current month', year(2026), at('2026-07-20'), '2026-07'],
    ['a past year: its last month', year(2025), at('2026-07-20'), '2025-12'],
    ['a future year: its first month', year(2027), at('2026-07-20'), '2027-01'],
    ['on the year’s last day: its last month', year(2025), at('2025-12-31', 9), '2025-12'],
    ['on New Year’s Day, last year: December', year(2025), at('2026-01-01', 0), '2025-12'],
    [
      'unreadable bounds: unchanged',
      { start: 'x', end: '2026-12-31' },
      at('2026-07-20'),
      '2020-05',
    ],
  ])('%s', (_case, fiscalYear, now, month) => {
    const anchor = shownMonthFor(fiscalYear, now, shown);
    expect(
      `${String(anchor.getFullYear())}-${String(anchor.getMonth() + 1).padStart(2, '0')}`,
    ).toBe(month);
    expect(anchor.getDate()).toBe(1);
  });
});

describe('day order', () => {
  it('puts open before done, then priorities as text: high, low, medium', () => {
    const day = [
      activity('medium-1', 'medium'),
      activity('done-high', 'high', true),
      activity('low', 'low'),
      activity('medium-2', 'medium'),
      activity('high', 'high'),
    ];
    expect([...day].sort(compareInDay).map((a) => a.id)).toEqual([
      'high',
      'low',
      'medium-1',
      'medium-2',
      'done-high',
    ]);
  });

  it('groups by due date, unknown priorities and unreadable dates included', () => {
    const days = groupByDay([
      activity('a', 'medium', false, '2026-03-10'),
      activity('b', 'urgent', false, '2026-03-10'),
      activity('c', 'low', true, '10/03/2026'),
      activity('d', 'high', false, '2026-03-10'),
    ]);
    expect(days.get('2026-03-10')?.map((a) => a.id)).toEqual(['d', 'a', 'b']);
    expect(days.get('10/03/2026')?.map((a) => a.id)).toEqual(['c']);
  });
});
