import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import type { Employee } from '../staff';
import { devicesAnswer, deviceCreated, sessionsAnswer } from './readers';
import {
  activeLocationChoice,
  durationText,
  kioskDeviceBody,
  localDateTimeText,
  localDateTimeToUtc,
  manualPunchBody,
  quickEmployeeBody,
  sessionStatusView,
  timeClockCounters,
} from './timeClock';

describe('durationText', () => {
  it.each([
    [null, '-'],
    [0, '0h 00m'],
    [60, '1h 00m'],
    [455, '7h 35m'],
    [1505, '25h 05m'],
  ])('%s minutes read %s', (minutes, text) => {
    expect(durationText(minutes)).toBe(text);
  });
});

describe('sessionStatusView', () => {
  it.each([
    ['open', 'Aperta', 'warning', false],
    ['pending_approval', 'Da approvare', 'warning', true],
    ['corrected', 'Corretta', 'success', true],
    ['approved', 'Approvata', 'info', false],
    ['closed', 'Chiusa', 'success', false],
    ['lost_in_space', 'Chiusa', 'success', false],
    ['', 'Chiusa', 'success', false],
  ])('%s reads %s', (status, label, variant, approvable) => {
    expect(sessionStatusView(status)).toEqual({ label, variant, approvable });
  });
});

describe('local date and time of a manual punch', () => {
  beforeAll(() => {
    vi.stubEnv('TZ', 'Europe/Rome');
  });
  afterAll(() => {
    vi.unstubAllEnvs();
  });

  it.each([
    ['2026-03-02T08:30', '2026-03-02T07:30:00.000Z'],
    ['2026-07-02T08:30', '2026-07-02T06:30:00.000Z'],
    ['2026-07-02T08:30:45', '2026-07-02T06:30:00.000Z'],
    ['2026-01-01T00:15', '2025-12-31T23:15:00.000Z'],
    // The hour after the autumn change happens twice: the first one is taken.
    ['2026-10-25T02:30', '2026-10-25T00:30:00.000Z'],
  ])('%s is sent as %s', (local, utc) => {
    expect(localDateTimeToUtc(local)).toBe(utc);
  });

  it.each([
    ['', 'empty'],
    ['2026-02-30T08:00', 'a day that does not exist'],
    ['2026-03-29T02:30', 'the hour skipped by the spring change'],
    ['2026-03-02 08:30', 'no T'],
    ['02/03/2026 08:30', 'the Italian order'],
    ['2026-03-02T25:00', 'an hour past the day'],
  ])('%s (%s) cannot be converted: nothing is sent', (local) => {
    expect(localDateTimeToUtc(local)).toBeNull();
    expect(
      manualPunchBody({
        employeeId: 'e1',
        storeId: 'p1',
        eventType: 'clock_in',
        occurredAt: local,
        note: '',
      }),
    ).toBeNull();
  });

  it('starts at the current minute and trims the note, sending an empty one as null', () => {
    expect(localDateTimeText(new Date(2026, 0, 5, 7, 4, 59))).toBe('2026-01-05T07:04');
    const form = {
      employeeId: 'e1',
      storeId: 'p1',
      eventType: 'break_end' as const,
      occurredAt: '2026-01-05T07:04',
    };
    expect(manualPunchBody({ ...form, note: '  ritardo badge ' })).toEqual({
      ...form,
      occurredAt: '2026-01-05T06:04:00.000Z',
      note: 'ritardo badge',
    });
    expect(manualPunchBody({ ...form, note: '   ' })?.note).toBeNull();
  });
});

describe('bodies of the creation dialogs', () => {
  it('trims the new employee, keeps an empty job title as text and sends one location or none', () => {
    const form = {
      employeeCode: ' M001 ',
      pin: ' ',
      firstName: ' Anna ',
      lastName: 'Neri ',
      jobTitle: '  ',
      storeId: 'p1',
    };
    expect(quickEmployeeBody(form)).toEqual({
      employeeCode: 'M001',
      firstName: 'Anna',
      lastName: 'Neri',
      jobTitle: '',
      pin: null,
      storeIds: ['p1'],
    });
    expect(quickEmployeeBody({ ...form, pin: ' 1234', storeId: '' })).toMatchObject({
      pin: '1234',
      storeIds: [],
    });
  });

  it('registers a kiosk with the fixed kiosk settings', () => {
    expect(kioskDeviceBody(' Kiosk ingresso ', 'p1')).toEqual({
      storeId: 'p1',
      name: 'Kiosk ingresso',
      vendor: 'kiosk',
      direction: 'alternating',
      apiAuthMode: 'none',
      syncEnabled: false,
    });
  });

  it.each([
    ['', ['a', 'b'], 'a'],
    ['b', ['a', 'b'], 'b'],
    ['gone', ['a', 'b'], 'a'],
    ['a', [], ''],
  ])('a location choice of %j among %j falls on %j', (chosen, active, expected) => {
    expect(activeLocationChoice(chosen, active)).toBe(expected);
  });
});

describe('answers and counters', () => {
  it('reads sessions and devices with missing or odd fields without failing', () => {
    const sessions = sessionsAnswer([
      { id: 's1', employeeName: 'Anna', startedAt: null, endedAt: null, status: 'bogus' },
      { id: 's2', breakMinutes: '30', workedMinutes: 455.9, status: 'open' },
      { employeeName: 'senza id' },
      'rumore',
    ]);
    expect(sessions.map((s) => [s.id, s.breakMinutes, s.workedMinutes, s.status])).toEqual([
      ['s1', null, null, 'bogus'],
      ['s2', null, 455, 'open'],
    ]);
    const devices = devicesAnswer([
      { id: 'd1', vendor: 'zkteco', status: 'active' },
      { id: 'd2', status: 'revoked', lastSeenAt: 42 },
    ]);
    expect(devices[0]).toMatchObject({ vendor: 'zkteco', direction: 'alternating' });
    expect(devices[1]?.lastSeenAt).toBeNull();

    const employees = [{ id: 'e1' }, { id: 'e2' }] as Employee[];
    expect(timeClockCounters(sessions, employees, devices)).toEqual({
      openSessions: 1,
      employees: 2,
      activeDevices: 1,
    });
    expect(timeClockCounters(null, null, null)).toEqual({
      openSessions: 0,
      employees: 0,
      activeDevices: 0,
    });
  });

  it('takes a device creation only with both the device and its token', () => {
    const device = { id: 'd1', name: 'Kiosk', storeName: 'Piazza' };
    expect(deviceCreated({ device, deviceToken: 'tok' })?.deviceToken).toBe('tok');
    expect(deviceCreated({ device })).toBeNull();
    expect(deviceCreated({ deviceToken: 'tok' })).toBeNull();
  });
});
