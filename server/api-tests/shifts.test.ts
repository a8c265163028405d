import { beforeAll, describe, expect, it } from 'vitest';

import { call, type Company, type Session } from './support/api';
import {
  expectRefusal,
  locationCoded,
  read,
  uniqueCode,
  type Employee,
  type EmployeeAccess,
  type Location,
  type Shift,
  type ShiftType,
  type WorkArea,
} from './support/records';
import { signInDemo } from './support/demo';
import { socketOpener } from './support/socket';

let owner: Session;
let manager: Session;
let bar: Company;
let lake: Company;
let piazza: Location;
let stazione: Location;
let giardini: Location;
let giulia: Employee;
let lakeEmployee: Employee;
let areas: WorkArea[];
let riva: Location;
const connect = socketOpener();

// A week far from the demo's, so that the lists below hold only this file's shifts.
const week = { from: '2030-03-04', to: '2030-03-10' };
const shiftsPath = () => `/companies/${bar.id}/shifts`;
const weekOf = (location: Location) =>
  `${shiftsPath()}?storeId=${location.id}&from=${week.from}&to=${week.to}`;

function areaCoded(code: string): WorkArea {
  const area = areas.find((candidate) => candidate.code === code);
  if (area === undefined) throw new Error(`no work area ${code}`);
  return area;
}

/** The body the shift dialog sends for Giulia Bianchi at Piazza Maggiore. */
function newShift(overrides: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    storeId: piazza.id,
    employeeId: giulia.id,
    shiftDate: '2030-03-05',
    startTime: '22:00',
    endTime: '06:00',
    shiftTypeId: null,
    workAreaId: areaCoded('BAR').id,
    breakMinutes: 30,
    notes: null,
    ...overrides,
  };
}

beforeAll(async () => {
  ({ owner, manager, bar, lake } = await signInDemo());
  [piazza, stazione, giardini, riva] = await Promise.all([
    locationCoded(owner.token, bar.id, 'BO-01'),
    locationCoded(owner.token, bar.id, 'BO-02'),
    locationCoded(owner.token, bar.id, 'BO-03'),
    locationCoded(owner.token, lake.id, 'LUG-01'),
  ]);
  const [barStaff, lakeStaff] = await Promise.all([
    read<Employee[]>(`/companies/${bar.id}/employees`, owner.token),
    read<Employee[]>(`/companies/${lake.id}/employees`, owner.token),
  ]);
  const [foundGiulia, foundLake] = [
    barStaff.find((e) => e.employeeCode === 'BC-001'),
    lakeStaff.find((e) => e.storeIds.includes(riva.id)),
  ];
  if (foundGiulia === undefined || foundLake === undefined) throw new Error('demo staff missing');
  [giulia, lakeEmployee] = [foundGiulia, foundLake];
  areas = await read<WorkArea[]>(
    `/companies/${bar.id}/locations/${piazza.id}/work-areas`,
    owner.token,
  );
});

describe('shifts', () => {
  it('lets a manager plan, change and delete a shift, each heard live by the company', async () => {
    const socket = await connect(owner);
    const created = await call<Shift>('POST', shiftsPath(), {
      token: manager.token,
      json: newShift({ notes: '  Apri la cassa  ' }),
    });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({
      employeeId: giulia.id,
      shiftDate: '2030-03-05',
      startTime: '22:00',
      endTime: '06:00',
      breakMinutes: 30,
      shiftTypeId: null,
      workAreaName: 'Bar',
      notes: 'Apri la cassa',
    });
    const event = await socket.waitForEvent(
      (e) => e.kind === 'shift.changed' && e.entityId === created.body.id,
    );
    expect(event).toMatchObject({ storeId: piazza.id, employeeId: giulia.id });
    expect(await read<Shift[]>(weekOf(piazza), manager.token)).toEqual([created.body]);

    const types = await read<ShiftType[]>(
      `/companies/${bar.id}/shift-types?storeId=${piazza.id}`,
      owner.token,
    );
    const bonus = types.find((type) => type.isActive && type.bonusCents > 0);
    const path = `${shiftsPath()}/${created.body.id}`;
    const changed = await call<Shift>('PATCH', path, {
      token: manager.token,
      json: newShift({
        startTime: '08:00:00',
        endTime: '08:00',
        shiftTypeId: bonus?.id,
        workAreaId: areaCoded('SALA').id,
        breakMinutes: 0,
      }),
    });
    expect(changed.status).toBe(200);
    expect(changed.body).toMatchObject({
      startTime: '08:00:00',
      endTime: '08:00',
      shiftTypeId: bonus?.id,
      workAreaName: 'Sala',
      notes: null,
    });
    expect(await read<Shift[]>(weekOf(piazza), manager.token)).toEqual([changed.body]);

    expect((await call('DELETE', path, { token: manager.token })).status).toBe(204);
    await socket.waitForEvent(
      (e) => e.kind === 'shift.changed' && e.entityId === created.body.id && e.id > event.id + 1,
    );
    expect(await read<Shift[]>(weekOf(piazza), manager.token)).toEqual([]);
    expectRefusal(await call('DELETE', path, { token: manager.token }), 404, /Turno non trovato/);
    socket.close();
  });

  it.each<[string, () => Record<string, unknown>, number, RegExp]>([
    [
      'an empty work area',
      () => newShift({ workAreaId: '' }),
      422,
      /area di lavoro è obbligatoria/,
    ],
    ['an inactive work area', () => newShift({ workAreaId: areaCoded('DEHORS').id }), 422, /area/],
    ['an unknown work area', () => newShift({ workAreaId: 'nessuna' }), 422, /area/],
    ['an unknown employee', () => newShift({ employeeId: 'nessuno' }), 422, /dipendente/],
    [
      'another company’s employee',
      () => newShift({ employeeId: lakeEmployee.id }),
      422,
      /dipendente/,
    ],
    [
      'an employee of another location',
      () => newShift({ storeId: stazione.id }),
      422,
      /non è assegnat/,
    ],
    ['another company’s location', () => newShift({ storeId: riva.id }), 422, /sede/],
    ['an inactive location', () => newShift({ storeId: giardini.id }), 422, /non è attiva/],
    ['no location', () => newShift({ storeId: '' }), 422, /sede/],
    ['a negative break', () => newShift({ breakMinutes: -5 }), 422, /pausa/],
    ['a break that is text', () => newShift({ breakMinutes: 'abc' }), 400, /breakMinutes/],
    ['a start of 25:99', () => newShift({ startTime: '25:99' }), 422, /Inizio/],
    ['an empty end', () => newShift({ endTime: '' }), 422, /Fine/],
    ['a date that is no date', () => newShift({ shiftDate: 'domani' }), 422, /data/],
    ['a date that does not exist', () => newShift({ shiftDate: '2030-02-30' }), 422, /data/],
    ['an unknown shift type', () => newShift({ shiftTypeId: 'nessuno' }), 422, /tipo di turno/],
  ])('refuses a shift with %s and stores nothing', async (_what, body, status, message) => {
    const before = await read<Shift[]>(weekOf(piazza), owner.token);
    expectRefusal(
      await call('POST', shiftsPath(), { token: owner.token, json: body() }),
      status,
      message,
    );
    expect(await read<Shift[]>(weekOf(piazza), owner.token)).toEqual(before);
  });

  it('refuses a shift type of another location and keeps the stored shift on a refused update', async () => {
    const created = await call<Shift>('POST', shiftsPath(), {
      token: owner.token,
      json: newShift(),
    });
    const [stazioneType] = await read<ShiftType[]>(
      `/companies/${bar.id}/shift-types?storeId=${stazione.id}`,
      owner.token,
    );
    const path = `${shiftsPath()}/${created.body.id}`;
    for (const body of [
      newShift({ shiftTypeId: stazioneType?.id }),
      newShift({ startTime: '24:00' }),
      newShift({ employeeId: lakeEmployee.id }),
    ]) {
      expect((await call('PATCH', path, { token: owner.token, json: body })).status).toBe(422);
    }
    expect(await read<Shift[]>(weekOf(piazza), owner.token)).toEqual([created.body]);
    expect((await call('DELETE', path, { token: owner.token })).status).toBe(204);
  });

  it('keeps a work area with planned shifts from being deleted', async () => {
    const areasPath = `/companies/${bar.id}/locations/${piazza.id}/work-areas`;
    const area = await call<WorkArea>('POST', areasPath, {
      token: owner.token,
      json: { code: uniqueCode('T'), name: 'Terrazza', sortOrder: 90, isActive: true },
    });
    const planned = await call<Shift>('POST', shiftsPath(), {
      token: owner.token,
      json: newShift({ workAreaId: area.body.id }),
    });
    expect(planned.body.workAreaName).toBe('Terrazza');
    expectRefusal(
      await call('DELETE', `${areasPath}/${area.body.id}`, { token: owner.token }),
      409,
      /un turno è pianificato in quest’area/,
    );
    await call('DELETE', `${shiftsPath()}/${planned.body.id}`, { token: owner.token });
    expect(
      (await call('DELETE', `${areasPath}/${area.body.id}`, { token: owner.token })).status,
    ).toBe(204);
  });

  it('filters the list by location and dates, and refuses filters it cannot read', async () => {
    const demoWeek = await read<Shift[]>(`${shiftsPath()}?storeId=${piazza.id}`, owner.token);
    expect(demoWeek.length).toBeGreaterThan(0);
    const day = demoWeek[0]?.shiftDate ?? '';
    const oneDay = await read<Shift[]>(
      `${shiftsPath()}?storeId=${piazza.id}&from=${day}&to=${day}`,
      owner.token,
    );
    expect(oneDay.length).toBeGreaterThan(0);
    expect(oneDay.every((shift) => shift.shiftDate === day)).toBe(true);

    expectRefusal(
      await call('GET', `${shiftsPath()}?storeId=${piazza.id}&from=lunedì`, { token: owner.token }),
      422,
      /data valida/,
    );
    expectRefusal(
      await call('GET', `${shiftsPath()}?storeId=${riva.id}`, { token: owner.token }),
      404,
      /Sede non trovata/,
    );
  });
});

describe('shift types and usual work area', () => {
  it('seeds each location with both families, a split type, with and without bonus, one inactive', async () => {
    const types = await read<(ShiftType & { slot: string; isSplit: boolean })[]>(
      `/companies/${bar.id}/shift-types?storeId=${piazza.id}`,
      manager.token,
    );
    expect(new Set(types.map((type) => type.family))).toEqual(new Set(['staff', 'cash']));
    expect(new Set(types.map((type) => type.slot))).toEqual(new Set(['morning', 'evening']));
    expect(types.some((type) => type.isSplit)).toBe(true);
    expect(types.some((type) => type.bonusCents === 0)).toBe(true);
    expect(types.some((type) => type.bonusCents > 0)).toBe(true);
    expect(types.filter((type) => !type.isActive)).toHaveLength(1);
  });

  it('reads an employee’s usual work area in the access record', async () => {
    const access = await read<EmployeeAccess>(
      `/companies/${bar.id}/employees/${giulia.id}/access`,
      manager.token,
    );
    expect(access).toMatchObject({
      storeIds: giulia.storeIds,
      active: true,
      workAreaId: areaCoded('BAR').id,
      workAreaName: 'Bar',
    });
  });
});
