import { beforeAll, describe, expect, it } from 'vitest';

import { call, expectError, type Company, type Session } from './support/api';
import { hostile } from './support/hostile';
import {
  expectRefusal,
  locationCoded,
  read,
  uniqueCode,
  type Location,
  type ShiftTemplate,
  type WorkArea,
} from './support/records';
import { signInDemo } from './support/demo';
import { socketOpener } from './support/socket';

let owner: Session;
let admin: Session;
let manager: Session;
let bar: Company;
let lake: Company;
let piazza: Location;
let stazione: Location;
const connect = socketOpener();

const locationsPath = () => `/companies/${bar.id}/locations`;
const areasPath = (location: Location) => `${locationsPath()}/${location.id}/work-areas`;
const templatesPath = (location: Location) => `${locationsPath()}/${location.id}/shift-templates`;

/** The body the location dialog sends for a new location with every optional field empty. */
function newLocation(overrides: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    code: uniqueCode('L'),
    name: 'Sede di prova',
    kind: 'store',
    address: null,
    city: null,
    postalCode: null,
    province: null,
    timezone: '',
    businessDayCutoff: '05:00',
    workStartTime: '',
    workEndTime: '',
    gettoneCents: 0,
    isActive: true,
    ...overrides,
  };
}

function newTemplate(overrides: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    name: 'Mattina',
    family: 'staff',
    startTime: '09:00',
    endTime: '17:00',
    breakMinutes: 0,
    weekdays: [1, 2, 3, 4, 5],
    isActive: true,
    ...overrides,
  };
}

async function send<T>(method: string, path: string, json?: unknown, status = 200): Promise<T> {
  const reply = await call<T>(method, path, { token: admin.token, json });
  expect(reply.status, JSON.stringify(reply.body)).toBe(status);
  return reply.body;
}

async function createLocation(overrides: Record<string, unknown> = {}): Promise<Location> {
  return send<Location>('POST', locationsPath(), newLocation(overrides), 201);
}

beforeAll(async () => {
  ({ owner, admin, manager, bar, lake } = await signInDemo());
  [piazza, stazione] = await Promise.all([
    locationCoded(owner.token, bar.id, 'BO-01'),
    locationCoded(owner.token, bar.id, 'BO-02'),
  ]);
});

describe('locations', () => {
  it('answers each location alone exactly as the list does', async () => {
    const locations = await read<Location[]>(locationsPath(), manager.token);
    expect(locations.some((l) => l.name.includes('Milano'))).toBe(true);
    for (const location of locations) {
      expect(await read<Location>(`${locationsPath()}/${location.id}`, manager.token)).toEqual(
        location,
      );
    }
  });

  it('creates a location with the defaults for the empty fields and announces it', async () => {
    const socket = await connect(manager);
    const created = await createLocation({
      code: ' MI-99 ',
      name: ' Milano Duomo ',
      address: ' ',
      gettoneCents: 250,
    });
    expect(created).toEqual({
      id: created.id,
      code: 'MI-99',
      name: 'Milano Duomo',
      kind: 'store',
      address: null,
      city: null,
      postalCode: null,
      province: null,
      country: 'IT',
      timezone: 'Europe/Rome',
      businessDayCutoff: '05:00',
      workStartTime: '',
      workEndTime: '',
      gettoneCents: 250,
      isActive: true,
    });
    const event = await socket.waitForEvent((e) => e.kind === 'store.changed');
    expect(event).toMatchObject({ companyId: bar.id, storeId: created.id, entityId: created.id });
    expect((await read<Location[]>(locationsPath(), admin.token)).map((l) => l.id)).toContain(
      created.id,
    );
  });

  it('changes only the fields an update carries', async () => {
    const created = await createLocation({ city: 'Bologna', province: 'BO' });
    const closed = await send<Location>('PATCH', `${locationsPath()}/${created.id}`, {
      isActive: false,
      businessDayCutoff: '04:30:00',
      workStartTime: '08:00',
      workEndTime: '16:00',
    });
    expect(closed).toEqual({
      ...created,
      isActive: false,
      businessDayCutoff: '04:30:00',
      workStartTime: '08:00',
      workEndTime: '16:00',
    });
    const cleared = await send<Location>('PATCH', `${locationsPath()}/${created.id}`, {
      businessDayCutoff: '',
      city: null,
    });
    expect(cleared).toMatchObject({ businessDayCutoff: null, city: null, province: 'BO' });
    expect(await read<Location>(`${locationsPath()}/${created.id}`, admin.token)).toEqual(cleared);
  });

  it.each([
    ['an unknown kind', { kind: 'shop' }, 422, /Tipo di sede/],
    ['a province of five characters', { province: 'MILAN' }, 422, /4 caratteri/],
    ['an impossible cut-off', { businessDayCutoff: '25:99' }, 422, /Chiusura giornata/],
    ['a start time without minutes', { workStartTime: '9' }, 422, /Inizio lavoro/],
    ['a time-zone with a path in it', { timezone: '../../etc/passwd' }, 422, /Timezone/],
    ['a time-zone of no place', { timezone: 'Mars/Olympus' }, 422, /Timezone/],
    ['a folder of time-zones', { timezone: 'Europe' }, 422, /Timezone/],
    [
      'a postal code too long',
      { postalCode: '1'.repeat(65) },
      422,
      /^Il campo “CAP” è troppo lungo\.$/,
    ],
    ['a negative token', { gettoneCents: -1 }, 422, /gettone/],
    ['a token in euros', { gettoneCents: 2.5 }, 400, /gettoneCents/],
    ['a token as text', { gettoneCents: '250' }, 400, /gettoneCents/],
    ['no name', { name: '  ' }, 422, /nome/],
    ['the code of another location', { code: 'BO-01' }, 409, /BO-01/],
  ])('refuses %s', async (_case, overrides, status, message) => {
    expectRefusal(
      await call('POST', locationsPath(), { token: admin.token, json: newLocation(overrides) }),
      status,
      message,
    );
  });

  it('keeps a province of four characters, accents counted as one', async () => {
    expect((await createLocation({ province: 'ÀÈÌÒ' })).province).toBe('ÀÈÌÒ');
  });

  it('stores hostile text as data and returns it unchanged', async () => {
    for (const text of hostile) {
      const created = await createLocation({ name: text, address: text, city: text });
      expect(created).toMatchObject({ name: text.trim(), address: text.trim(), city: text.trim() });
      expect(await read<Location>(`${locationsPath()}/${created.id}`, admin.token)).toEqual(
        created,
      );
    }
  });

  it('answers 404 for a location outside the company of the path', async () => {
    for (const path of [
      `/companies/${lake.id}/locations/${piazza.id}`,
      `${locationsPath()}/no-such-location`,
    ]) {
      expectError(await call('GET', path, { token: owner.token }), 404, 'Sede non trovata.');
      expectError(
        await call('PATCH', path, { token: owner.token, json: { name: 'Presa' } }),
        404,
        'Sede non trovata.',
      );
    }
    expect((await read<Location>(`${locationsPath()}/${piazza.id}`, owner.token)).name).toBe(
      piazza.name,
    );
  });
});

describe('work areas', () => {
  it('are listed by order, then by name', async () => {
    const areas = await read<WorkArea[]>(areasPath(stazione), manager.token);
    expect(areas.map((a) => [a.code, a.sortOrder])).toEqual([
      ['BAR', 10],
      ['CASSA', 20],
      ['SALA', 20],
    ]);
  });

  it('are created with an upper-case code, changed in part and deleted', async () => {
    const location = await createLocation();
    const created = await send<WorkArea>(
      'POST',
      areasPath(location),
      { code: ' dehors ', name: ' Dehors ', sortOrder: 5, isActive: true },
      201,
    );
    expect(created).toEqual({
      id: created.id,
      code: 'DEHORS',
      name: 'Dehors',
      sortOrder: 5,
      isActive: true,
    });
    const off = await send<WorkArea>('PATCH', `${areasPath(location)}/${created.id}`, {
      isActive: false,
    });
    expect(off).toEqual({ ...created, isActive: false });
    expect(await read<WorkArea[]>(areasPath(location), admin.token)).toEqual([off]);

    await send('DELETE', `${areasPath(location)}/${created.id}`, undefined, 204);
    expect(await read<WorkArea[]>(areasPath(location), admin.token)).toEqual([]);
    expectError(
      await call('DELETE', `${areasPath(location)}/${created.id}`, { token: admin.token }),
      404,
      'Area di lavoro non trovata.',
    );
  });

  it('cannot be deleted while employees usually work there', async () => {
    const bar = (await read<WorkArea[]>(areasPath(piazza), admin.token)).find(
      (a) => a.code === 'BAR',
    );
    if (bar === undefined) throw new Error('the demo piazza has no BAR area');
    expectRefusal(
      await call('DELETE', `${areasPath(piazza)}/${bar.id}`, { token: admin.token }),
      409,
      /^L’area di lavoro “Bar” è ancora in uso \(.*dipendent.*\)/,
    );
    expect((await read<WorkArea[]>(areasPath(piazza), admin.token)).map((a) => a.id)).toContain(
      bar.id,
    );
  });

  it.each([
    ['a blank code', { code: ' ', name: 'Bar' }, 422],
    ['no name', { code: 'BAR' }, 422],
    ['an order as text', { code: 'BAR', name: 'Bar', sortOrder: '1' }, 400],
  ])('refuse %s', async (_case, json, status) => {
    expectError(await call('POST', areasPath(piazza), { token: admin.token, json }), status);
  });

  it('are reached only through their own location', async () => {
    const area = (await read<WorkArea[]>(areasPath(piazza), admin.token))[0];
    if (area === undefined) throw new Error('the demo piazza has no area');
    expectError(
      await call('PATCH', `${areasPath(stazione)}/${area.id}`, {
        token: admin.token,
        json: { name: 'Presa' },
      }),
      404,
    );
    expectError(
      await call('GET', `/companies/${lake.id}/locations/${piazza.id}/work-areas`, {
        token: owner.token,
      }),
      404,
    );
  });
});

describe('shift templates', () => {
  it('list staff templates before cash ones, a night shift among them', async () => {
    const templates = await read<ShiftTemplate[]>(templatesPath(piazza), manager.token);
    const families = templates.map((t) => t.family);
    expect(families).toEqual(
      [...families].sort((a, b) => Number(a === 'cash') - Number(b === 'cash')),
    );
    expect(new Set(families)).toEqual(new Set(['staff', 'cash']));
    expect(templates).toContainEqual(
      expect.objectContaining({ startTime: '22:00', endTime: '06:00', family: 'staff' }),
    );
  });

  it('are created with their days sorted once, changed in part and deleted', async () => {
    const location = await createLocation();
    const night = await send<ShiftTemplate>(
      'POST',
      templatesPath(location),
      newTemplate({
        name: ' Notturno ',
        startTime: '22:00',
        endTime: '06:00',
        breakMinutes: 20,
        weekdays: [6, 1, 2, 3, 4, 5, 5],
      }),
      201,
    );
    expect(night).toEqual({
      id: night.id,
      name: 'Notturno',
      family: 'staff',
      startTime: '22:00',
      endTime: '06:00',
      breakMinutes: 20,
      weekdays: [1, 2, 3, 4, 5, 6],
      isActive: true,
    });
    const till = await send<ShiftTemplate>('PATCH', `${templatesPath(location)}/${night.id}`, {
      family: 'cash',
      weekdays: [7],
    });
    expect(till).toEqual({ ...night, family: 'cash', weekdays: [7] });
    const allDay = await send<ShiftTemplate>(
      'POST',
      templatesPath(location),
      newTemplate({ startTime: '08:00', endTime: '08:00:00' }),
      201,
    );
    expect(await read<ShiftTemplate[]>(templatesPath(location), admin.token)).toEqual([
      allDay,
      till,
    ]);

    await send('DELETE', `${templatesPath(location)}/${night.id}`, undefined, 204);
    expect(await read<ShiftTemplate[]>(templatesPath(location), admin.token)).toEqual([allDay]);
    expectError(
      await call('DELETE', `${templatesPath(location)}/${night.id}`, { token: admin.token }),
      404,
      'Turno non trovato.',
    );
  });

  it.each([
    ['an unknown family', { family: 'night' }, 422, /Tipo di turno/],
    ['an impossible start', { startTime: '25:99' }, 422, /Inizio/],
    ['no end', { endTime: '' }, 422, /Fine/],
    ['a negative break', { breakMinutes: -5 }, 422, /pausa/],
    ['a break longer than a day', { breakMinutes: 2000 }, 422, /pausa/],
    ['day 0', { weekdays: [0, 1] }, 422, /giorni/],
    ['day 8', { weekdays: [8] }, 422, /giorni/],
    ['no days', { weekdays: [] }, 422, /^Scegli almeno un giorno/],
    ['a name too long', { name: 'x'.repeat(101) }, 422, /^Il campo “Nome” è troppo lungo\.$/],
    ['days as text', { weekdays: 'lun' }, 400, /weekdays/],
    ['fractional days', { weekdays: [1.5] }, 400, /weekdays/],
    ['a blank name', { name: ' ' }, 422, /nome/],
  ])('refuse %s', async (_case, overrides, status, message) => {
    expectRefusal(
      await call('POST', templatesPath(piazza), {
        token: admin.token,
        json: newTemplate(overrides),
      }),
      status,
      message,
    );
  });
});
