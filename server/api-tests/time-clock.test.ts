import { beforeAll, describe, expect, inject, it } from 'vitest';

import type {
  CompanySettings,
  DeviceCreated,
  TimeClockDevice,
  TimeClockSession,
} from '../../client/people/timeclock/types';
import { advanceClock, call, type Company, type Session } from './support/api';
import { signInDemo } from './support/demo';
import {
  expectRefusal,
  locationCoded,
  read,
  uniqueCode,
  type Employee,
  type Location,
} from './support/records';
import { storedData } from './support/server-process';
import { socketOpener } from './support/socket';

let owner: Session;
let admin: Session;
let manager: Session;
let bar: Company;
let lake: Company;
let piazza: Location;
let giardini: Location;
let lakeRiva: Location;
let lakeEmployee: Employee;
const connect = socketOpener();

const sessionsPath = (company: Company) => `/companies/${company.id}/time-clock/sessions`;
const punchPath = (company: Company) => `/companies/${company.id}/time-clock/manual-punch`;
const devicesPath = (company: Company) => `/companies/${company.id}/time-clock/devices`;
const settingsPath = (company: Company) => `/companies/${company.id}/settings`;

const sessionsOf = (company: Company, token = owner.token) =>
  read<TimeClockSession[]>(sessionsPath(company), token);

/** A new active employee of Bar Centrale with the demo PIN, at Piazza Maggiore. */
async function newEmployee(): Promise<Employee> {
  const reply = await call<Employee>('POST', `/companies/${bar.id}/employees`, {
    token: admin.token,
    json: {
      employeeCode: uniqueCode('TC'),
      firstName: 'Tina',
      lastName: 'Orologio',
      jobTitle: 'Barista',
      pin: '4321',
      storeIds: [piazza.id],
    },
  });
  expect(reply.status).toBe(201);
  return reply.body;
}

function punch(employee: Employee, eventType: string, occurredAt: string, token = admin.token) {
  return call<{ sessionId: string; status: string }>('POST', punchPath(bar), {
    token,
    json: { employeeId: employee.id, storeId: piazza.id, eventType, occurredAt, note: null },
  });
}

async function sessionOf(employee: Employee): Promise<TimeClockSession> {
  const found = (await sessionsOf(bar)).find((session) => session.employeeId === employee.id);
  if (found === undefined) throw new Error(`no session of ${employee.employeeCode}`);
  return found;
}

beforeAll(async () => {
  ({ owner, admin, manager, bar, lake } = await signInDemo());
  [piazza, giardini, lakeRiva] = await Promise.all([
    locationCoded(owner.token, bar.id, 'BO-01'),
    locationCoded(owner.token, bar.id, 'BO-03'),
    locationCoded(owner.token, lake.id, 'LUG-01'),
  ]);
  const lakeStaff = await read<Employee[]>(`/companies/${lake.id}/employees`, owner.token);
  const first = lakeStaff[0];
  if (first === undefined) throw new Error('Caffè del Lago has no employee');
  lakeEmployee = first;
});

describe('company settings', () => {
  it('answers every key with its defaults and merges only the keys a save carries', async () => {
    const defaults = await read<CompanySettings>(settingsPath(lake), owner.token);
    expect(defaults).toEqual({
      businessDayCutoff: '05:00',
      defaultSharePolicy: 'private',
      timeClockRoundingMinutes: 0,
      timeClockRequireApproval: true,
      timeClockAutoCloseHours: 14,
      timeClockBadgeEnabled: true,
      timeClockAllowManual: true,
      timeClockSyncEnabled: true,
      timeClockSyncIntervalSeconds: 30,
      timeClockProvider: 'akuvox',
      timeClockAllowExternalStores: false,
    });
    const socket = await connect(owner);
    const company = { businessDayCutoff: '04:30', defaultSharePolicy: 'selected' };
    expect(
      (await call('PUT', settingsPath(lake), { token: owner.token, json: company })).status,
    ).toBe(200);
    const policy = { timeClockRoundingMinutes: 15, timeClockSyncEnabled: false };
    expect(
      (await call('PUT', settingsPath(lake), { token: owner.token, json: policy })).status,
    ).toBe(200);
    expect(await read(settingsPath(lake), owner.token)).toEqual({
      ...defaults,
      ...company,
      ...policy,
    });
    // Only the policy save announces a time-clock change.
    await socket.waitForEvent((e) => e.kind === 'time_clock.changed' && e.companyId === lake.id);
    expect(
      socket.events().filter((e) => e.kind === 'time_clock.changed' && e.companyId === lake.id),
    ).toHaveLength(1);
    socket.close();
  });

  it.each([
    [{ timeClockRoundingMinutes: 7 }, /Arrotondamento/],
    [{ timeClockSyncIntervalSeconds: 4 }, /Intervallo sync/],
    [{ timeClockSyncIntervalSeconds: 3601 }, /Intervallo sync/],
    [{ timeClockAutoCloseHours: -1 }, /Auto-chiusura/],
    [{ timeClockProvider: 'badge' }, /Provider/],
    [{ businessDayCutoff: '25:00' }, /Chiusura giornata/],
    [{ defaultSharePolicy: 'everyone', timeClockRoundingMinutes: 30 }, /Condivisione/],
  ])('refuses %j and keeps every value', async (body, message) => {
    const before = await read(settingsPath(bar), owner.token);
    expectRefusal(
      await call('PUT', settingsPath(bar), { token: owner.token, json: body }),
      422,
      message,
    );
    expect(await read(settingsPath(bar), owner.token)).toEqual(before);
  });
});

describe('sessions and manual punches', () => {
  it('lists newest first, bounded by the company’s calendar days', async () => {
    // 23:30 UTC on 31 December is already 1 January in Rome. This session stays open: the demo's
    // open session may already be closed by the auto-close job when earlier files moved the clock.
    const employee = await newEmployee();
    expect((await punch(employee, 'clock_in', '2024-12-31T23:30:00.000Z')).status).toBe(201);
    const all = await sessionsOf(bar);
    const starts = all.map((session) => session.startedAt ?? '');
    expect(starts).toEqual([...starts].sort().reverse());
    const statuses = new Set(all.map((session) => session.status));
    for (const status of ['open', 'pending_approval', 'corrected', 'approved', 'closed']) {
      expect(statuses, status).toContain(status);
    }
    const in2025 = await read<TimeClockSession[]>(
      `${sessionsPath(bar)}?from=2025-01-01&to=2025-12-31`,
      owner.token,
    );
    const in2024 = await read<TimeClockSession[]>(
      `${sessionsPath(bar)}?from=2024-01-01&to=2024-12-31`,
      owner.token,
    );
    expect(in2025.map((s) => s.employeeId)).toContain(employee.id);
    expect(in2024.map((s) => s.employeeId)).not.toContain(employee.id);
    expectRefusal(
      await call('GET', `${sessionsPath(bar)}?from=ieri`, { token: owner.token }),
      422,
      /periodo/,
    );
  });

  it('turns a manual in and out into a session to approve, approved once by a manager', async () => {
    const employee = await newEmployee();
    const socket = await connect(manager);
    expect((await punch(employee, 'clock_in', '2026-03-02T08:02:00.000Z')).body.status).toBe(
      'open',
    );
    expectRefusal(await punch(employee, 'clock_in', '2026-03-02T09:00:00.000Z'), 409, /aperta/);
    expectRefusal(
      await punch(employee, 'clock_out', '2026-03-02T07:00:00.000Z'),
      422,
      /precedente/,
    );
    const out = await punch(employee, 'clock_out', '2026-03-02T16:31:00.000Z');
    expect(out.body.status).toBe('pending_approval');
    await socket.waitForEvent(
      (e) => e.kind === 'attendance.changed' && e.employeeId === employee.id,
    );

    // Bar Centrale rounds to five minutes.
    const session = await sessionOf(employee);
    expect(session).toMatchObject({
      startedAt: '2026-03-02T08:00:00.000Z',
      endedAt: '2026-03-02T16:30:00.000Z',
      workedMinutes: 510,
      status: 'pending_approval',
      employeeCode: employee.employeeCode,
    });
    const approve = `${sessionsPath(bar)}/${session.id}/approve`;
    expect((await call('POST', approve, { token: manager.token })).status).toBe(204);
    expect((await sessionOf(employee)).status).toBe('approved');
    expectRefusal(await call('POST', approve, { token: manager.token }), 409, /approvare/);
    socket.close();
  });

  it('refuses to approve an open session', async () => {
    const employee = await newEmployee();
    await punch(employee, 'clock_in', '2026-03-03T08:00:00.000Z');
    const session = await sessionOf(employee);
    expectRefusal(
      await call('POST', `${sessionsPath(bar)}/${session.id}/approve`, { token: owner.token }),
      409,
      /approvare/,
    );
    expect((await sessionOf(employee)).status).toBe('open');
  });

  it.each([
    ['an unknown event type', { eventType: 'nap' }, /Tipo/],
    ['a text that is not an instant', { occurredAt: '02/03/2026 08:00' }, /Data e ora/],
    ['a local time without zone', { occurredAt: '2026-03-02T08:00' }, /Data e ora/],
    ['another company’s employee', { employeeId: 'lake-employee' }, /Dipendente/],
    ['another company’s location', { storeId: 'lake-location' }, /Sede/],
    ['an inactive location', { storeId: 'giardini' }, /Sede/],
    ['no employee', { employeeId: '' }, /Dipendente/],
  ] as [string, Record<string, string>, RegExp][])(
    'refuses a punch with %s and stores nothing',
    async (_what, change, message) => {
      const employee = await newEmployee();
      const ids: Record<string, string> = {
        'lake-employee': lakeEmployee.id,
        'lake-location': lakeRiva.id,
        giardini: giardini.id,
      };
      const body = {
        employeeId: employee.id,
        storeId: piazza.id,
        eventType: 'clock_in',
        occurredAt: '2026-03-04T08:00:00.000Z',
        note: 'prova',
        ...Object.fromEntries(
          Object.entries(change).map(([key, value]) => [key, ids[value] ?? value]),
        ),
      };
      const before = await sessionsOf(bar);
      expectRefusal(
        await call('POST', punchPath(bar), { token: admin.token, json: body }),
        422,
        message,
      );
      expect(await sessionsOf(bar)).toEqual(before);
    },
  );

  it('refuses manual punches with a message while the policy does not allow them', async () => {
    await call('PUT', settingsPath(lake), {
      token: owner.token,
      json: { timeClockAllowManual: false },
    });
    const reply = await call('POST', punchPath(lake), {
      token: owner.token,
      json: {
        employeeId: lakeEmployee.id,
        storeId: lakeRiva.id,
        eventType: 'clock_in',
        occurredAt: '2026-03-02T08:00:00.000Z',
        note: null,
      },
    });
    expectRefusal(reply, 403, /disattivato/);
    await call('PUT', settingsPath(lake), {
      token: owner.token,
      json: { timeClockAllowManual: true },
    });
    expect(await sessionsOf(lake)).toEqual([]);
  });
});

describe('devices, kiosk and terminals', () => {
  const kiosk = (name: string) => ({
    storeId: piazza.id,
    name,
    vendor: 'kiosk',
    direction: 'alternating',
    apiAuthMode: 'none',
    syncEnabled: false,
  });

  it('gives the kiosk token once and keeps only its hash', async () => {
    const socket = await connect(manager);
    const reply = await call<DeviceCreated>('POST', devicesPath(bar), {
      token: admin.token,
      json: kiosk('Kiosk ingresso prova'),
    });
    expect(reply.status).toBe(201);
    const { device, deviceToken } = reply.body;
    expect(deviceToken.length).toBeGreaterThanOrEqual(22); // at least 128 random bits
    expect(device).toMatchObject({
      name: 'Kiosk ingresso prova',
      storeName: piazza.name,
      model: null,
    });
    await socket.waitForEvent((e) => e.kind === 'time_clock.changed' && e.entityId === device.id);

    const listed = await read<TimeClockDevice[]>(devicesPath(bar), manager.token);
    expect(listed.find((d) => d.id === device.id)).toEqual(device);
    expect(JSON.stringify(listed)).not.toContain(deviceToken);
    for (const { name, bytes } of storedData(inject('serverDir'), inject('serverDatabaseUrl'))) {
      expect(bytes.includes(deviceToken), name).toBe(false);
    }
    socket.close();
  });

  it.each([
    ['a terminal password', { apiPassword: 'segreta' }, /password/],
    ['a password under another name', { password: 'segreta' }, /password/],
    ['an unknown vendor', { vendor: 'zkteco' }, /Tipo dispositivo/],
    ['an unknown direction', { direction: 'sideways' }, /Direzione/],
    ['another company’s location', { storeId: 'lake' }, /sede/],
    ['no name', { name: '  ' }, /nome/],
  ])('refuses a device with %s and stores nothing', async (_what, change, message) => {
    const before = await read(devicesPath(bar), owner.token);
    const body = { ...kiosk('Kiosk rifiutato'), ...change };
    if (body.storeId === 'lake') body.storeId = lakeRiva.id;
    expectRefusal(
      await call('POST', devicesPath(bar), { token: owner.token, json: body }),
      422,
      message,
    );
    expect(await read(devicesPath(bar), owner.token)).toEqual(before);
  });

  it('punches on the kiosk with a PIN, alternating in and out', async () => {
    const employee = await newEmployee();
    const { deviceToken } = (
      await call<DeviceCreated>('POST', devicesPath(bar), {
        token: admin.token,
        json: kiosk('Kiosk PIN'),
      })
    ).body;
    const kioskPunch = (json: Record<string, unknown>) =>
      call<{ status: string }>('POST', '/dev/time-clock/kiosk-punch', { json });
    const good = { deviceToken, employeeCode: employee.employeeCode, pin: '4321' };
    for (const refused of [
      { ...good, pin: '1111' },
      { ...good, employeeCode: 'NOBODY' },
      { ...good, deviceToken: `${deviceToken}x` },
    ]) {
      expect((await kioskPunch(refused)).status).toBe(403);
    }
    expect((await sessionsOf(bar)).some((s) => s.employeeId === employee.id)).toBe(false);
    expect((await kioskPunch(good)).body.status).toBe('open');
    expect((await kioskPunch(good)).body.status).toBe('closed');
  });

  it('plays the terminal connector: direction, contact times and the last error', async () => {
    const employee = await newEmployee();
    const terminal = (await read<TimeClockDevice[]>(devicesPath(bar), owner.token)).find(
      (d) => d.vendor === 'akuvox' && d.direction === 'both',
    );
    if (terminal === undefined) throw new Error('no demo terminal reading both directions');
    const event = (eventType: string | undefined, occurredAt: string) => ({
      employeeCode: employee.employeeCode,
      occurredAt,
      eventType,
    });
    const reply = await call<{ results: { accepted: boolean; code?: number }[] }>(
      'POST',
      '/dev/time-clock/terminal-events',
      {
        token: manager.token,
        json: {
          deviceId: terminal.id,
          error: 'Timeout lettura door log',
          events: [
            event('clock_in', '2026-03-05T07:58:00.000Z'),
            event(undefined, '2026-03-05T10:00:00.000Z'),
            event('break_start', '2026-03-05T11:00:00.000Z'),
            event('break_end', '2026-03-05T11:30:00.000Z'),
            event('clock_out', '2026-03-05T16:00:00.000Z'),
          ],
        },
      },
    );
    expect(reply.body.results.map((r) => r.accepted)).toEqual([true, false, true, true, true]);
    expect(reply.body.results[1]?.code).toBe(422);
    expect(await sessionOf(employee)).toMatchObject({
      startedAt: '2026-03-05T08:00:00.000Z',
      breakMinutes: 30,
      workedMinutes: 450,
      status: 'closed',
    });
    const after = (await read<TimeClockDevice[]>(devicesPath(bar), owner.token)).find(
      (d) => d.id === terminal.id,
    );
    expect(after?.lastError).toBe('Timeout lettura door log');
    expect(after?.lastSyncAt).not.toBeNull();
    expect(Date.parse(after?.lastSeenAt ?? '')).toBeGreaterThan(
      Date.parse(terminal.lastSeenAt ?? '0'),
    );
  });

  it('closes a forgotten session when the clock moves, and a later manual out corrects it', async () => {
    const employee = await newEmployee();
    const startedAt = new Date(Date.now() - 60_000).toISOString();
    await punch(employee, 'clock_in', startedAt);
    await advanceClock(15 * 3600);
    ({ owner, admin } = await signInDemo());
    const closed = await sessionOf(employee);
    expect(closed.status).toBe('pending_approval');
    expect(Date.parse(closed.endedAt ?? '') - Date.parse(closed.startedAt ?? '')).toBe(
      14 * 3600_000,
    );

    const realEnd = new Date(Date.parse(closed.startedAt ?? '') + 8 * 3600_000).toISOString();
    expect((await punch(employee, 'clock_out', realEnd)).body.status).toBe('corrected');
    expect(await sessionOf(employee)).toMatchObject({ endedAt: realEnd, workedMinutes: 480 });
  });
});
