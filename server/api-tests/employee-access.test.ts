import { beforeAll, describe, expect, it } from 'vitest';

import {
  accounts,
  api,
  call,
  companiesOf,
  demoPassword,
  signIn,
  type Company,
  type Session,
} from './support/api';
import {
  expectRefusal,
  locationCoded,
  read,
  uniqueCode,
  type Employee,
  type EmployeeAccess,
} from './support/records';
import { signInDemo } from './support/demo';

let owner: Session;
let admin: Session;
let bar: Company;
let lake: Company;

type AccessAnswer = EmployeeAccess & { message: string | null };

async function newEmployee(company: Company, storeIds: string[] = []): Promise<Employee> {
  const reply = await call<Employee>('POST', `/companies/${company.id}/employees`, {
    token: owner.token,
    json: {
      employeeCode: uniqueCode('ACC'),
      firstName: 'Prova',
      lastName: 'Accesso',
      jobTitle: 'Barista',
      status: 'active',
      storeIds,
    },
  });
  expect(reply.status).toBe(201);
  return reply.body;
}

function saveAccess(
  caller: Session,
  company: Company,
  employee: Employee,
  access: Record<string, unknown>,
) {
  return call<AccessAnswer>('PUT', `/companies/${company.id}/employees/${employee.id}/access`, {
    token: caller.token,
    json: {
      email: null,
      password: null,
      companyRole: null,
      isStoreManager: false,
      storeIds: employee.storeIds,
      active: true,
      workAreaId: null,
      ...access,
    },
  });
}

/** Whether the password step of the sign-in accepts this password. */
async function passwordWorks(email: string, password: string): Promise<boolean> {
  const step = await api.startAndPassword(email, { password });
  return step.reply.status === 200;
}

const newEmail = () => `${uniqueCode('app').toLowerCase()}@mirtel.test`;

beforeAll(async () => {
  ({ owner, admin, bar, lake } = await signInDemo());
});

describe('employee app account', () => {
  it('creates an account for an unknown e-mail and sets the password only where the company alone uses the account', async () => {
    const email = newEmail();
    const employee = await newEmployee(bar);
    const created = await saveAccess(admin, bar, employee, {
      email,
      password: 'prima-password',
      companyRole: 'staff',
    });
    expect(created.status).toBe(200);
    expect(created.body).toMatchObject({ email, role: 'staff', message: null });
    expect(await passwordWorks(email, 'prima-password')).toBe(true);

    // Only here: the company may set a new password.
    const reset = await saveAccess(admin, bar, employee, {
      email,
      password: 'seconda-password',
      companyRole: 'staff',
    });
    expect(reset.body.message).toBeNull();
    expect(await passwordWorks(email, 'seconda-password')).toBe(true);
    expect(await passwordWorks(email, 'prima-password')).toBe(false);

    // Linked in a second company too: that company links it and leaves the password alone.
    const elsewhere = await newEmployee(lake);
    const linked = await saveAccess(owner, lake, elsewhere, {
      email,
      password: 'terza-password',
      companyRole: 'staff',
    });
    expect(linked.status).toBe(200);
    expect(linked.body.email).toBe(email);
    expect(linked.body.message).toEqual(expect.any(String));
    expect(await passwordWorks(email, 'seconda-password')).toBe(true);
    expect(await passwordWorks(email, 'terza-password')).toBe(false);
    // Nor may the first company now.
    const again = await saveAccess(admin, bar, employee, {
      email,
      password: 'quarta-password',
      companyRole: 'staff',
    });
    expect(again.body.message).toEqual(expect.any(String));
    expect(await passwordWorks(email, 'seconda-password')).toBe(true);
  });

  it.each([
    ['a platform administrator', accounts.platform, 'staff'],
    ['an owner of the company, for an administrator', accounts.owner, 'owner'],
  ])('links %s without touching the password', async (_who, email, role) => {
    const employee = await newEmployee(bar);
    const linked = await saveAccess(admin, bar, employee, {
      email,
      password: 'non-la-mia-password',
      companyRole: role,
    });
    expect(linked.status).toBe(200);
    expect(linked.body).toMatchObject({ email, role });
    expect(linked.body.message).toEqual(expect.any(String));
    expect(await passwordWorks(email, demoPassword)).toBe(true);

    // Unlinking ends the membership that linking gave, and only that one.
    const unlinked = await saveAccess(admin, bar, employee, { email: null });
    expect(unlinked.body).toMatchObject({ email: null, role: null });
    const session = await signIn(email);
    const names = (await companiesOf(session.token)).map((company) => company.name);
    expect(names.includes('Bar Centrale')).toBe(email === accounts.owner);
  });

  it('never grants owner, nor a level above the caller’s, and refuses what does not fit', async () => {
    const employee = await newEmployee(bar);
    const email = newEmail();
    const cases: [Record<string, unknown>, number, RegExp][] = [
      [{ email, password: 'password-lunga', companyRole: 'owner' }, 422, /Proprietario/],
      [{ email, password: 'breve', companyRole: 'staff' }, 422, /8 caratteri/],
      [{ email, companyRole: 'staff' }, 422, /password/],
      [{ email, password: 'password-lunga', companyRole: null }, 422, /livello/],
      [{ email, password: 'password-lunga', companyRole: 'capo' }, 422, /livello/i],
      [{ email: 'non-una-mail', password: 'password-lunga', companyRole: 'staff' }, 422, /email/i],
      [
        { email, password: 'password-lunga', companyRole: 'staff', isStoreManager: true },
        422,
        /responsabile/,
      ],
      [
        { email, password: 'password-lunga', companyRole: 'staff', storeIds: ['altrove'] },
        422,
        /sedi/,
      ],
      [
        { email, password: 'password-lunga', companyRole: 'staff', workAreaId: 'altrove' },
        422,
        /area/,
      ],
    ];
    for (const [access, status, message] of cases) {
      expectRefusal(await saveAccess(admin, bar, employee, access), status, message);
    }
    // Nothing of it was kept.
    const after = await read<EmployeeAccess>(
      `/companies/${bar.id}/employees/${employee.id}/access`,
      admin.token,
    );
    expect(after.email).toBeNull();
    expect(await passwordWorks(email, 'password-lunga')).toBe(false);

    // An administrator may not take away an owner's level.
    const withOwner = await newEmployee(bar);
    expect(
      (await saveAccess(owner, bar, withOwner, { email: accounts.owner, companyRole: 'owner' }))
        .status,
    ).toBe(200);
    expectRefusal(
      await saveAccess(admin, bar, withOwner, { email: accounts.owner, companyRole: 'staff' }),
      403,
      /livello superiore/,
    );
    await saveAccess(owner, bar, withOwner, { email: null });
  });

  it('sets the manager’s location, the work area and the switch, and reads them back', async () => {
    const piazza = await locationCoded(owner.token, bar.id, 'BO-01');
    const stazione = await locationCoded(owner.token, bar.id, 'BO-02');
    const areas = await read<{ id: string; name: string }[]>(
      `/companies/${bar.id}/locations/${piazza.id}/work-areas`,
      owner.token,
    );
    const area = areas[0];
    if (area === undefined) throw new Error('no work area at BO-01');
    const employee = await newEmployee(bar, [piazza.id, stazione.id]);
    const email = newEmail();
    const saved = await saveAccess(admin, bar, employee, {
      email,
      password: 'password-lunga',
      companyRole: 'manager',
      isStoreManager: true,
      storeIds: [piazza.id],
      active: false,
      workAreaId: area.id,
    });
    expect(saved.status).toBe(200);
    const read_ = await read<EmployeeAccess>(
      `/companies/${bar.id}/employees/${employee.id}/access`,
      admin.token,
    );
    expect(read_).toEqual({
      email,
      role: 'manager',
      isStoreManager: true,
      storeIds: [piazza.id],
      active: false,
      workAreaId: area.id,
      workAreaName: area.name,
    });
    const record = await read<Employee>(
      `/companies/${bar.id}/employees/${employee.id}`,
      admin.token,
    );
    expect(record).toMatchObject({ id: employee.id, userEmail: email, storeIds: [piazza.id] });
  });
});
