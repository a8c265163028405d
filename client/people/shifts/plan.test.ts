import { describe, expect, it } from 'vitest';
import type { Employee } from '../staff';
import type { ShiftTemplate, WorkArea } from '../locations';
import {
  breakMinutesOf,
  breakText,
  gridEmployees,
  netDurationText,
  offeredBonusTypes,
  offeredTemplates,
  quickAddTimes,
  shiftHours,
  shiftTimesText,
  totalsText,
  usualArea,
  weekTotals,
} from './plan';
import { editShiftForm, newShiftForm, quickAddForm, shiftBody, summaryText } from './shiftForm';
import type { Shift, ShiftType } from './types';

function shift(overrides: Partial<Shift> = {}): Shift {
  return {
    id: 's1',
    employeeId: 'e1',
    shiftDate: '2026-03-05',
    startTime: '09:00',
    endTime: '17:00',
    breakMinutes: 0,
    shiftTypeId: null,
    workAreaId: 'bar',
    workAreaName: 'Bar',
    notes: null,
    ...overrides,
  };
}

function template(id: string, family: string, start: string, end: string, isActive = true) {
  return {
    id,
    name: id,
    family,
    startTime: start,
    endTime: end,
    breakMinutes: 20,
    weekdays: [1],
    isActive,
  } satisfies ShiftTemplate;
}

const type = (id: string, family: string, bonusCents: number, isActive = true): ShiftType => ({
  id,
  label: id,
  family,
  bonusCents,
  isActive,
});

describe('shift length', () => {
  it.each([
    ['22:00', '06:00', '30', '7h 30m', 7.5],
    ['08:00', '08:00', '0', '24h 00m', 24],
    ['09:00', '17:00', 'abc', '8h 00m', 8],
    ['09:00', '17:00', '', '8h 00m', 8],
    ['09:00:00', '17:45:00', '15', '8h 30m', 8.5],
    ['09:00', '09:30', '45', '0h 00m', 0],
    ['09:00', '17:00', '-30', '8h 00m', 8.5],
    ['25:99', '06:00', '0', '3h 21m', 3.35],
    ['ab:00', '06:00', '0', '—', 0],
    ['', '17:00', '0', '—', 0],
  ])('%s–%s with break %j: %s, %d hours', (start, end, pause, text, hours) => {
    expect(netDurationText(start, end, pause)).toBe(text);
    expect(
      shiftHours({ startTime: start, endTime: end, breakMinutes: breakMinutesOf(pause) }),
    ).toBeCloseTo(hours);
  });

  it.each([
    ['30', 30],
    [' 15 ', 15],
    ['', 0],
    ['abc', 0],
    ['1e400', 0],
    ['-5', -5],
  ])('a break typed %j is sent as %i', (typed, sent) => {
    expect(breakMinutesOf(typed)).toBe(sent);
  });

  it.each([
    [
      shift({ startTime: '22:00', endTime: '06:00', breakMinutes: 30 }),
      '22:00-06:00 +1',
      'Pausa 30′',
    ],
    [shift({ startTime: '08:00:00', endTime: '08:00:00' }), '08:00-08:00 +1', 'Senza pausa'],
    [shift({ startTime: '09:00:00', endTime: '17:30' }), '09:00-17:30', 'Senza pausa'],
    [shift({ startTime: '25:99', endTime: '26:00' }), '25:99-26:00', 'Senza pausa'],
  ])('a cell shows %j as %j, %j', (record, times, pause) => {
    expect(shiftTimesText(record)).toBe(times);
    expect(breakText(record.breakMinutes)).toBe(pause);
  });
});

describe('week totals', () => {
  it('counts every loaded shift, a suspended employee’s without a row too', () => {
    const employees = [
      { id: 'e1', firstName: 'Giulia', lastName: 'Bianchi', status: 'active', storeIds: ['p'] },
      { id: 'e2', firstName: 'Marco', lastName: 'Verdi', status: 'suspended', storeIds: ['p'] },
    ] as Employee[];
    const shifts = [
      shift({ employeeId: 'e1', startTime: '22:00', endTime: '06:00', breakMinutes: 30 }),
      shift({ employeeId: 'e1', startTime: '08:00', endTime: '08:00' }),
      shift({ employeeId: 'e2', startTime: '09:00', endTime: '13:15' }),
    ];
    expect(gridEmployees(employees, 'p').map((e) => e.id)).toEqual(['e1']);
    expect(totalsText(weekTotals(shifts))).toBe('3 turni · 35.8 ore · 2 dipendenti');
    expect(totalsText(weekTotals([]))).toBe('0 turni · 0.0 ore · 0 dipendenti');
  });

  it('shows the active employees of the location by last name, then first name', () => {
    const person = (
      id: string,
      lastName: string,
      firstName: string,
      status = 'active',
      storeIds = ['p'],
    ) => ({ id, lastName, firstName, status, storeIds }) as Employee;
    const rows = gridEmployees(
      [
        person('1', 'Zanetti', 'Anna'),
        person('2', 'Ávila', 'Bruno'),
        person('3', 'Bianchi', 'Carla'),
        person('4', 'Bianchi', 'Aldo'),
        person('5', 'Conti', 'Dario', 'archived'),
        person('6', 'Esposito', 'Elsa', 'active', ['q']),
      ],
      'p',
    );
    expect(rows.map((e) => e.id)).toEqual(['2', '4', '3', '1']);
  });
});

describe('dialog choices', () => {
  const types = [
    type('none', 'staff', 0),
    type('sera', 'staff', 300),
    type('cassa', 'cash', 200),
    type('off', 'staff', 800, false),
  ];
  const templates = [
    template('mattina', 'staff', '06:30', '14:30'),
    template('spento', 'staff', '05:00', '13:00', false),
    template('cassa', 'cash', '07:00:00', '14:00:00'),
  ];

  it.each([
    ['', ['sera', 'cassa']],
    ['sera', ['sera', 'cassa']],
    ['off', ['sera', 'cassa', 'off']],
    ['none', ['sera', 'cassa', 'none']],
    ['gone', ['sera', 'cassa']],
  ])('with type %j chosen, the bonus types are %j', (chosen, ids) => {
    expect(offeredBonusTypes(types, chosen).map((t) => t.id)).toEqual(ids);
  });

  it.each([
    ['', ['mattina', 'cassa']],
    ['cassa', ['cassa']],
    ['sera', ['mattina']],
    ['gone', ['mattina', 'cassa']],
  ])('with type %j chosen, the templates are %j', (chosen, ids) => {
    expect(offeredTemplates(templates, types, chosen).map((t) => t.id)).toEqual(ids);
  });

  it.each([
    ['BAR', ['SALA', 'BAR'], 'BAR'],
    ['OFF', ['SALA', 'BAR'], 'SALA'],
    [null, ['SALA', 'BAR'], 'SALA'],
    [null, [], ''],
  ])('usual area %j among %j gives %j', (accessArea, offered, chosen) => {
    const areas = offered.map(
      (id) => ({ id, code: id, name: id, sortOrder: 0, isActive: true }) satisfies WorkArea,
    );
    expect(usualArea(accessArea, areas)).toBe(chosen);
  });
});

describe('quick add', () => {
  it.each([
    [
      'the first active template',
      [
        template('spento', 'staff', '05:00', '13:00', false),
        template('notte', 'staff', '22:00:00', '06:00:00'),
      ],
      '08:00',
      '16:00',
      { templateId: 'notte', startTime: '22:00', endTime: '06:00', breakMinutes: '20' },
    ],
    [
      'the location’s hours',
      [],
      '08:00:00',
      '16:00',
      { templateId: '', startTime: '08:00', endTime: '16:00', breakMinutes: '0' },
    ],
    [
      '09:00–17:00 without hours',
      [template('spento', 'staff', '05:00', '13:00', false)],
      '',
      '',
      { templateId: '', startTime: '09:00', endTime: '17:00', breakMinutes: '0' },
    ],
  ])('pre-fills from %s', (_case, list, start, end, times) => {
    expect(quickAddTimes(list, start, end)).toEqual(times);
  });

  it('fills the cell’s employee and day, the preset and the usual area, and nothing else', () => {
    const form = quickAddForm('e1', new Date(2026, 2, 29, 12), quickAddTimes([], '', ''), 'bar');
    expect(form).toEqual({
      id: '',
      quick: true,
      templateId: '',
      employeeId: 'e1',
      shiftDate: '2026-03-29',
      startTime: '09:00',
      endTime: '17:00',
      shiftTypeId: '',
      workAreaId: 'bar',
      breakMinutes: '0',
      notes: '',
    });
  });
});

describe('shift form', () => {
  it('sends the form as typed, with the break read as a number and empty values as null', () => {
    const form = {
      ...newShiftForm('e1', new Date(2026, 2, 2, 12), {
        startTime: '22:00',
        endTime: '06:00',
        breakMinutes: '0',
      }),
      breakMinutes: 'abc',
      notes: '   ',
    };
    expect(shiftBody(form, 'p')).toEqual({
      storeId: 'p',
      employeeId: 'e1',
      shiftDate: '2026-03-02',
      startTime: '22:00',
      endTime: '06:00',
      shiftTypeId: null,
      workAreaId: '',
      breakMinutes: 0,
      notes: null,
    });
    expect(summaryText(form)).toBe('Riepilogo: 2026-03-02 · 22:00–06:00 · 8h 00m netti');
  });

  it('edits a shift with its times cut to HH:MM and sends it back unchanged', () => {
    const stored = shift({
      startTime: '22:00:00',
      endTime: '06:00:00',
      breakMinutes: 30,
      shiftTypeId: 't',
      notes: ' Cassa ',
    });
    const form = editShiftForm(stored);
    expect(form).toMatchObject({
      id: 's1',
      startTime: '22:00',
      endTime: '06:00',
      breakMinutes: '30',
      shiftTypeId: 't',
    });
    expect(summaryText(form)).toBe(
      'Riepilogo: 2026-03-05 · 22:00–06:00 · 7h 30m netti (pausa 30 min)',
    );
    expect(shiftBody(form, 'p')).toMatchObject({
      startTime: '22:00',
      shiftTypeId: 't',
      workAreaId: 'bar',
      breakMinutes: 30,
      notes: 'Cassa',
    });
  });
});
