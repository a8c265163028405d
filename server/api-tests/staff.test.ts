import { beforeAll, describe, expect, it } from 'vitest';

import { accounts, call, expectError, type Company, type Session } from './support/api';
import { hostile } from './support/hostile';
import {
  expectRefusal,
  isoInstant,
  locationCoded,
  read,
  uniqueCode,
  type Employee,
  type Location,
} from './support/records';
import { signInDemo } from './support/demo';
import { socketOpener } from './support/socket';

interface LookupList {
  id: string;
  code: string;
  name: string;
  description: string | null;
  isSystem: boolean;
  items: { id: string; label: string; isActive: boolean }[];
}

let owner: Session;
let admin: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
let piazza: Location;
let stazione: Location;
let giardini: Location;
let lakeRiva: Location;
const connect = socketOpener();

const staffPath = (company: Company = bar) => `/companies/${company.id}/employees`;

/** The body the employee editor sends for a new employee. */
function newEmployee(overrides: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    employeeCode: uniqueCode('T'),
    inpsCode: null,
    firstName: 'Nadia',
    lastName: 'Prova',
    email: null,
    phone: null,
    jobTitle: 'Barista',
    hiredAt: null,
    status: 'active',
    storeIds: [],
    pin: null,
    ...overrides,
  };
}

async function create(
  body: Record<string, unknown>,
  session: Session = admin,
  company: Company = bar,
): Promise<Employee> {
  const reply = await call<Employee>('POST', staffPath(company), {
    token: session.token,
    json: body,
  });
  expect(reply.status, JSON.stringify(reply.body)).toBe(201);
  return reply.body;
}

async function update(id: string, body: Record<string, unknown>): Promise<Employee> {
  const reply = await call<Employee>('PATCH', `${staffPath()}/${id}`, {
    token: admin.token,
    json: body,
  });
  expect(reply.status, JSON.stringify(reply.body)).toBe(200);
  return reply.body;
}

beforeAll(async () => {
  ({ owner, admin, manager, member, bar, lake } = await signInDemo());
  [piazza, stazione, giardini, lakeRiva] = await Promise.all([
    locationCoded(owner.token, bar.id, 'BO-01'),
    locationCoded(owner.token, bar.id, 'BO-02'),
    locationCoded(owner.token, bar.id, 'BO-03'),
    locationCoded(owner.token, lake.id, 'LUG-01'),
  ]);
});

describe('staff directory', () => {
  it('lists the company’s staff by last and first name, with computed fields only', async () => {
    const staff = await read<Employee[]>(staffPath(), manager.token);
    expect(staff.length).toBeGreaterThanOrEqual(20);
    const names = staff.map((e) => `${e.lastName} ${e.firstName}`.toLowerCase());
    expect(names).toEqual([...names].sort());
    expect(new Set(staff.map((e) => e.status))).toEqual(
      new Set(['active', 'suspended', 'archived']),
    );
    expect(new Set(staff.map((e) => e.hasPin))).toEqual(new Set([true, false]));

    const locations = await read<Location[]>(`/companies/${bar.id}/locations`, manager.token);
    const nameOf = new Map(locations.map((l) => [l.id, l.name]));
    for (const employee of staff) {
      expect(Object.keys(employee).sort()).toEqual([
        'createdAt',
        'email',
        'employeeCode',
        'firstName',
        'hasPin',
        'hiredAt',
        'id',
        'inpsCode',
        'jobTitle',
        'lastName',
        'phone',
        'status',
        'storeIds',
        'storeNames',
        'updatedAt',
        'userDisplayName',
        'userEmail',
      ]);
      expect(employee.storeNames).toEqual(employee.storeIds.map((id) => nameOf.get(id)));
      expect(employee.createdAt).toMatch(isoInstant);
    }
    // The demo manager's account is linked to an employee record.
    expect(staff.find((e) => e.userEmail === accounts.manager)?.userDisplayName).toBe(
      manager.user.displayName,
    );
  });

  it('creates an employee and answers it as the list shows it', async () => {
    const code = uniqueCode('M');
    const created = await create(
      newEmployee({
        employeeCode: `  ${code}  `,
        inpsCode: ' ab123 ',
        firstName: ' Lia ',
        lastName: 'Neri',
        email: 'lia.neri@example.test',
        phone: '+39 333 000 0000',
        jobTitle: 'Cuoco',
        hiredAt: '2026-03-05',
        status: 'suspended',
        storeIds: [stazione.id, piazza.id],
        pin: ' 1234 ',
      }),
    );
    expect(created).toMatchObject({
      employeeCode: code,
      inpsCode: 'AB123',
      firstName: 'Lia',
      lastName: 'Neri',
      email: 'lia.neri@example.test',
      jobTitle: 'Cuoco',
      hiredAt: '2026-03-05',
      status: 'suspended',
      storeIds: [stazione.id, piazza.id],
      storeNames: [stazione.name, piazza.name],
      hasPin: true,
      userEmail: null,
      userDisplayName: null,
    });
    expect(created).not.toHaveProperty('pin');
    expect(created.updatedAt).toBe(created.createdAt);
    const listed = (await read<Employee[]>(staffPath(), admin.token)).find(
      (e) => e.id === created.id,
    );
    expect(listed).toEqual(created);
  });

  it('changes only what an update carries; a blank or missing PIN keeps the stored one', async () => {
    const created = await create(newEmployee({ pin: '2468', storeIds: [piazza.id] }));
    const renamed = await update(created.id, { firstName: 'Nadine' });
    expect(renamed).toEqual({ ...created, firstName: 'Nadine', updatedAt: renamed.updatedAt });

    expect((await update(created.id, { pin: '   ', jobTitle: null })).hasPin).toBe(true);
    const suspended = await update(created.id, { status: 'suspended' });
    expect(suspended).toMatchObject({ status: 'suspended', hasPin: true, jobTitle: null });
    expect((await update(created.id, { status: 'active' })).status).toBe('active');

    const withoutPin = await create(newEmployee());
    expect(withoutPin.hasPin).toBe(false);
    expect((await update(withoutPin.id, { pin: '5555' })).hasPin).toBe(true);
  });

  it('answers every one of many simultaneous updates of one employee', async () => {
    // Writers that collide on one row wait their turn (or run again) instead of failing:
    // 32 clients, each sending its next update as soon as the previous one is answered.
    const created = await create(newEmployee());
    const phones = await Promise.all(
      Array.from({ length: 32 }, async (_, client) => {
        let phone = '';
        for (let round = 0; round < 5; round += 1) {
          phone = `+39 051 ${String(client * 10 + round)}`;
          expect((await update(created.id, { phone })).phone).toBe(phone);
        }
        return phone;
      }),
    );
    const listed = await call<Employee[]>('GET', staffPath(), { token: admin.token });
    expect(phones).toContain(listed.body.find((employee) => employee.id === created.id)?.phone);
  });

  it('keeps the given order of the locations, an inactive one included', async () => {
    const created = await create(newEmployee({ storeIds: [giardini.id, piazza.id, giardini.id] }));
    expect(giardini.isActive).toBe(false);
    expect(created.storeIds).toEqual([giardini.id, piazza.id]);
    const moved = await update(created.id, { storeIds: [piazza.id, stazione.id] });
    expect(moved.storeNames).toEqual([piazza.name, stazione.name]);
    expect((await update(created.id, { storeIds: [] })).storeNames).toEqual([]);
  });

  it.each([
    ['no job title on create', { jobTitle: null }, 422, /obbligatorio/],
    ['an empty job title (quick form)', { jobTitle: '' }, 422, /obbligatorio/],
    ['a blank code', { employeeCode: '  ' }, 422, /codice/i],
    ['no first name', { firstName: '' }, 422, /nome/i],
    ['a short PIN', { pin: '123' }, 422, /^Il PIN deve avere almeno 4 caratteri\.$/],
    ['a PIN short once trimmed', { pin: ' 12 ' }, 422, /PIN/],
    ['an unknown status', { status: 'fired' }, 422, /Stato/],
    ['an impossible hiring date', { hiredAt: '2026-02-30' }, 422, /data/],
    ['a hiring date as typed', { hiredAt: '05/03/2026' }, 422, /data/],
    ['a malformed e-mail', { email: 'lia at example' }, 422, /email/i],
    ['another company’s location', { storeIds: ['LAKE'] }, 422, /sed/],
    ['a made-up location', { storeIds: ['nowhere'] }, 422, /sed/],
    ['locations as text', { storeIds: 'x' }, 400, /storeIds/],
    ['a number as name', { firstName: 42 }, 400, /firstName/],
    [
      'a last name too long',
      { lastName: 'x'.repeat(101) },
      422,
      /^Il campo “Cognome” è troppo lungo\.$/,
    ],
  ])('refuses %s and creates nothing', async (_case, overrides, status, message) => {
    const body = newEmployee(overrides);
    if ((body.storeIds as unknown[])[0] === 'LAKE') body.storeIds = [lakeRiva.id];
    const before = (await read<Employee[]>(staffPath(), admin.token)).length;
    expectRefusal(
      await call('POST', staffPath(), { token: admin.token, json: body }),
      status,
      message,
    );
    expect((await read<Employee[]>(staffPath(), admin.token)).length).toBe(before);
  });

  it('refuses the same code twice in a company, not in two companies', async () => {
    const code = uniqueCode('DUP');
    const first = await create(newEmployee({ employeeCode: code }));
    expectError(
      await call('POST', staffPath(), {
        token: admin.token,
        json: newEmployee({ employeeCode: code }),
      }),
      409,
      `Esiste già un dipendente con il codice “${code}”.`,
    );
    await create(newEmployee({ employeeCode: code }), owner, lake);
    const other = await create(newEmployee());
    expectError(
      await call('PATCH', `${staffPath()}/${other.id}`, {
        token: admin.token,
        json: { employeeCode: code },
      }),
      409,
    );
    // Saving an employee with its own code is no conflict.
    expect((await update(first.id, { employeeCode: code, lastName: 'Uno' })).lastName).toBe('Uno');
  });

  it('answers 404 for an employee that is not in the company of the path', async () => {
    const created = await create(newEmployee());
    for (const path of [`${staffPath(lake)}/${created.id}`, `${staffPath()}/no-such-employee`]) {
      expectError(
        await call('PATCH', path, { token: owner.token, json: { firstName: 'X' } }),
        404,
        'Dipendente non trovato.',
      );
    }
  });

  it('announces every change to the company’s members as employee.changed', async () => {
    const socket = await connect(manager);
    const created = await create(newEmployee());
    // Only this employee's: on PostgreSQL events of writes just before may still be on their way.
    const onCreate = await socket.waitForEvent(
      (e) => e.kind === 'employee.changed' && e.entityId === created.id,
    );
    expect(onCreate).toMatchObject({
      companyId: bar.id,
      employeeId: created.id,
      entityId: created.id,
    });
    await update(created.id, { status: 'archived' });
    await socket.waitForEvent((e) => e.kind === 'employee.changed' && e.id > onCreate.id);
  });

  it('stores hostile text as data and returns it unchanged', async () => {
    for (const text of hostile) {
      const code = `${Array.from(text).slice(0, 20).join('')}${uniqueCode('')}`;
      const created = await create(
        newEmployee({
          employeeCode: code,
          firstName: text,
          lastName: text,
          jobTitle: text,
        }),
      );
      const expected = text.trim();
      expect(created).toMatchObject({
        employeeCode: code,
        firstName: expected,
        lastName: expected,
        jobTitle: expected,
      });
      const listed = (await read<Employee[]>(staffPath(), admin.token)).find(
        (e) => e.id === created.id,
      );
      expect(listed).toEqual(created);
    }
  });
});

describe('lookups', () => {
  it('offer the job titles to every signed-in user, switched-off ones marked', async () => {
    const lists = await read<LookupList[]>('/lookups', member.token);
    for (const list of lists) expect(list.code).toMatch(/^[a-z0-9_]+$/);
    const titles = lists.find((list) => list.code === 'job_titles');
    expect(titles).toMatchObject({ isSystem: true, description: null });
    const labels = titles?.items.map((item) => item.label) ?? [];
    expect(labels).toContain('Barista');
    expect(titles?.items.find((item) => item.label === 'Lavapiatti')?.isActive).toBe(false);
    expectError(await call('GET', '/lookups'), 401);
  });
});
