import { beforeAll, describe, expect, it } from 'vitest';

import {
  accounts,
  call,
  companiesOf,
  companyNamed,
  expectError,
  signIn,
  type Company,
  type Session,
} from './support/api';
import {
  locationCoded,
  read,
  type Employee,
  type Location,
  type ShiftTemplate,
  type WorkArea,
} from './support/records';

interface NotificationList {
  items: { id: string; title: string; readAt: string | null; linkPath?: string }[];
  unreadCount: number;
}

interface Endpoint {
  name: string;
  method: string;
  path: (companyId: string) => string;
  json?: unknown;
}

/** Records of Bar Centrale named in the paths below. */
interface BarRecords {
  notification: string;
  employee: string;
  location: string;
  area: string;
  template: string;
}

// Every company-scoped endpoint the server has. A later feature adds its rows here.
function companyEndpoints(ids: BarRecords): Endpoint[] {
  const location = (c: string) => `/companies/${c}/locations/${ids.location}`;
  return [
    { name: 'locations', method: 'GET', path: (c) => `/companies/${c}/locations` },
    { name: 'notifications', method: 'GET', path: (c) => `/companies/${c}/notifications` },
    {
      name: 'mark one notification',
      method: 'PATCH',
      path: (c) => `/companies/${c}/notifications/${ids.notification}`,
      json: {},
    },
    {
      name: 'mark all notifications',
      method: 'POST',
      path: (c) => `/companies/${c}/notifications/read-all`,
      json: {},
    },
    { name: 'employees', method: 'GET', path: (c) => `/companies/${c}/employees` },
    {
      name: 'create employee',
      method: 'POST',
      path: (c) => `/companies/${c}/employees`,
      json: { employeeCode: 'X-1', firstName: 'X', lastName: 'X', jobTitle: 'Barista' },
    },
    {
      name: 'update employee',
      method: 'PATCH',
      path: (c) => `/companies/${c}/employees/${ids.employee}`,
      json: { status: 'archived' },
    },
    {
      name: 'create location',
      method: 'POST',
      path: (c) => `/companies/${c}/locations`,
      json: { code: 'X-1', name: 'X', kind: 'store' },
    },
    { name: 'one location', method: 'GET', path: location },
    { name: 'update location', method: 'PATCH', path: location, json: { name: 'Presa' } },
    { name: 'work areas', method: 'GET', path: (c) => `${location(c)}/work-areas` },
    {
      name: 'create work area',
      method: 'POST',
      path: (c) => `${location(c)}/work-areas`,
      json: { code: 'X', name: 'X' },
    },
    {
      name: 'update work area',
      method: 'PATCH',
      path: (c) => `${location(c)}/work-areas/${ids.area}`,
      json: { name: 'Presa' },
    },
    {
      name: 'delete work area',
      method: 'DELETE',
      path: (c) => `${location(c)}/work-areas/${ids.area}`,
    },
    { name: 'shift templates', method: 'GET', path: (c) => `${location(c)}/shift-templates` },
    {
      name: 'create shift template',
      method: 'POST',
      path: (c) => `${location(c)}/shift-templates`,
      json: { name: 'X', family: 'staff', startTime: '09:00', endTime: '17:00', weekdays: [1] },
    },
    {
      name: 'update shift template',
      method: 'PATCH',
      path: (c) => `${location(c)}/shift-templates/${ids.template}`,
      json: { name: 'Presa' },
    },
    {
      name: 'delete shift template',
      method: 'DELETE',
      path: (c) => `${location(c)}/shift-templates/${ids.template}`,
    },
  ];
}

let owner: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
let ownerBarNotification: string;
let barRecords: BarRecords;

beforeAll(async () => {
  [owner, manager, member] = await Promise.all([
    signIn(accounts.owner),
    signIn(accounts.manager),
    signIn(accounts.member),
  ]);
  bar = await companyNamed(owner.token, 'Bar Centrale');
  lake = await companyNamed(owner.token, 'Caffè del Lago');
  const list = await call<NotificationList>('GET', `/companies/${bar.id}/notifications`, {
    token: owner.token,
  });
  const unread = list.body.items.find((item) => item.readAt === null);
  if (unread === undefined) throw new Error('the demo owner has no unread notification');
  ownerBarNotification = unread.id;

  const piazza = await locationCoded(owner.token, bar.id, 'BO-01');
  const [employees, areas, templates] = await Promise.all([
    read<Employee[]>(`/companies/${bar.id}/employees`, owner.token),
    read<WorkArea[]>(`/companies/${bar.id}/locations/${piazza.id}/work-areas`, owner.token),
    read<ShiftTemplate[]>(
      `/companies/${bar.id}/locations/${piazza.id}/shift-templates`,
      owner.token,
    ),
  ]);
  const [employee, area, template] = [
    employees.find((candidate) => candidate.status === 'active'),
    areas[0],
    templates[0],
  ];
  if (employee === undefined || area === undefined || template === undefined) {
    throw new Error('the demo Bar Centrale needs employees, work areas and shift templates');
  }
  barRecords = {
    notification: ownerBarNotification,
    employee: employee.id,
    location: piazza.id,
    area: area.id,
    template: template.id,
  };
});

describe('tenant isolation', () => {
  it('lists only the caller’s own companies, with the caller’s role', async () => {
    expect((await companiesOf(member.token)).map((c) => [c.name, c.membershipRole])).toEqual([
      ['Caffè del Lago', 'viewer'],
    ]);
    expect((await companiesOf(manager.token)).map((c) => [c.name, c.membershipRole])).toEqual([
      ['Bar Centrale', 'manager'],
    ]);
    // A platform administrator sees no client company without a membership.
    const platform = await signIn(accounts.platform);
    expect(platform.user.isSystemAdmin).toBe(true);
    expect((await companiesOf(platform.token)).map((c) => c.name)).toEqual(['Mirtel Work']);
    expect(bar.currency).not.toBe(lake.currency);
  });

  it('answers 401 without a session on every endpoint that needs one', async () => {
    const paths: [string, string][] = [
      ['GET', '/me'],
      ['GET', '/companies'],
      ['POST', '/realtime/ticket'],
      ['POST', '/auth/logout'],
      ...companyEndpoints(barRecords).map((endpoint): [string, string] => [
        endpoint.method,
        endpoint.path(bar.id),
      ]),
    ];
    for (const [method, path] of paths) {
      for (const token of [undefined, 'made-up-token']) {
        const reply = await call(method, path, { token, json: method === 'GET' ? undefined : {} });
        expectError(reply, 401);
      }
    }
  });

  it.each([
    ['a member of Caffè del Lago', () => member, () => bar],
    ['a manager of Bar Centrale', () => manager, () => lake],
  ])(
    'refuses %s every endpoint of the other company, with no data',
    async (_who, caller, other) => {
      for (const endpoint of companyEndpoints(barRecords)) {
        const reply = await call(endpoint.method, endpoint.path(other().id), {
          token: caller().token,
          json: endpoint.json,
        });
        expectError(reply, 403, 'Non hai accesso a questa società.');
      }
      // Made-up and hostile company ids get the same answer.
      for (const id of ['00000000-0000-4000-8000-000000000000', "x' OR '1'='1", '..']) {
        const reply = await call('GET', `/companies/${encodeURIComponent(id)}/locations`, {
          token: caller().token,
        });
        expect([403, 404]).toContain(reply.status);
        expect(Object.keys(reply.body as object)).toEqual(['message']);
      }
    },
  );

  it('never reaches a record of one company through the path of another', async () => {
    // The owner belongs to both companies: the company of the path decides.
    const barIds = [barRecords.employee, barRecords.location];
    const crossing = companyEndpoints(barRecords).filter((endpoint) =>
      barIds.some((id) => endpoint.path(lake.id).includes(id)),
    );
    expect(crossing.length).toBeGreaterThanOrEqual(10);
    for (const endpoint of crossing) {
      const reply = await call(endpoint.method, endpoint.path(lake.id), {
        token: owner.token,
        json: endpoint.json,
      });
      expect(reply.status, endpoint.name).toBe(404);
      expect(Object.keys(reply.body as object)).toEqual(['message']);
    }
    const refused = await call('POST', `/companies/${lake.id}/employees`, {
      token: owner.token,
      json: {
        employeeCode: 'X-2',
        firstName: 'X',
        lastName: 'X',
        jobTitle: 'Barista',
        storeIds: [barRecords.location],
      },
    });
    expect(refused.status).toBe(422);

    const lakeStaff = await read<Employee[]>(`/companies/${lake.id}/employees`, owner.token);
    expect(lakeStaff.some((employee) => employee.id === barRecords.employee)).toBe(false);
    const barStaff = await read<Employee[]>(`/companies/${bar.id}/employees`, owner.token);
    expect(barStaff.find((employee) => employee.id === barRecords.employee)?.status).not.toBe(
      'archived',
    );
    const piazza = await read<Location>(
      `/companies/${bar.id}/locations/${barRecords.location}`,
      owner.token,
    );
    expect(piazza.name).not.toBe('Presa');
  });

  it('keeps notifications personal inside one company', async () => {
    const admin = await signIn(accounts.admin);
    expectError(
      await call('PATCH', `/companies/${bar.id}/notifications/${ownerBarNotification}`, {
        token: admin.token,
        json: {},
      }),
      404,
      'Notifica non trovata.',
    );
    expect(
      (
        await call('POST', `/companies/${bar.id}/notifications/read-all`, {
          token: admin.token,
          json: {},
        })
      ).status,
    ).toBe(204);

    // Nothing the others tried touched the owner's notification.
    const list = await call<NotificationList>('GET', `/companies/${bar.id}/notifications`, {
      token: owner.token,
    });
    const notification = list.body.items.find((item) => item.id === ownerBarNotification);
    expect(notification?.readAt).toBeNull();
    expect(list.body.unreadCount).toBeGreaterThan(0);
  });
});

describe('notifications of the bell', () => {
  it('lists with the unread count and marks one or all as read', async () => {
    const path = `/companies/${lake.id}/notifications`;
    const before = await call<NotificationList>('GET', path, { token: owner.token });
    expect(before.status).toBe(200);
    expect(before.body.unreadCount).toBe(before.body.items.filter((i) => i.readAt === null).length);
    const withLink = before.body.items.find((i) => i.readAt === null && i.linkPath !== undefined);
    if (withLink === undefined) throw new Error('no unread notification with a link');
    expect(withLink.linkPath).toMatch(/^\//);

    expect(
      (await call('PATCH', `${path}/${withLink.id}`, { token: owner.token, json: {} })).status,
    ).toBe(204);
    const afterOne = await call<NotificationList>('GET', path, { token: owner.token });
    expect(afterOne.body.unreadCount).toBe(before.body.unreadCount - 1);
    expect(afterOne.body.items.find((i) => i.id === withLink.id)?.readAt).toEqual(
      expect.any(String),
    );

    expect((await call('POST', `${path}/read-all`, { token: owner.token, json: {} })).status).toBe(
      204,
    );
    const afterAll = await call<NotificationList>('GET', path, { token: owner.token });
    expect(afterAll.body.unreadCount).toBe(0);
    expect(afterAll.body.items).toHaveLength(before.body.items.length);
  });

  it('lists the locations of the company, inactive ones too', async () => {
    const reply = await call<{ name: string; isActive: boolean; timezone: string }[]>(
      'GET',
      `/companies/${bar.id}/locations`,
      { token: manager.token },
    );
    expect(reply.status).toBe(200);
    expect(reply.body.length).toBeGreaterThanOrEqual(2);
    expect(reply.body.some((location) => !location.isActive)).toBe(true);
    expect(reply.body.every((location) => location.timezone === 'Europe/Rome')).toBe(true);
  });
});
