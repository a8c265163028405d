import { execFileSync } from 'node:child_process';

import { beforeAll, describe, expect, it } from 'vitest';

import {
  allEndpoints,
  isCompanyScoped,
  pathOf,
  routeParams,
  type Access,
  type Endpoint,
} from './endpoints';
import {
  accounts,
  call,
  companiesOf,
  expectError,
  signIn,
  type Company,
  type Session,
} from './support/api';
import {
  locationCoded,
  read,
  type Employee,
  type Shift,
  type ShiftTemplate,
  type WorkArea,
} from './support/records';
import { signInDemo } from './support/demo';
import { serverBinary } from './support/server-process';

interface NotificationList {
  items: { id: string; title: string; readAt: string | null; linkPath?: string }[];
  unreadCount: number;
}

/** A route as `mirtel-server --print-routes` lists it. */
interface ServedRoute {
  method: string;
  path: string;
  access: 'public' | 'session';
  minRole: string;
  companyScoped: boolean;
}

let owner: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
let ownerBarNotification: string;
/** Records of Bar Centrale, by the route parameter that names them. */
let barIds: Record<string, string>;

const companyEndpoints = allEndpoints.filter(isCompanyScoped);

/** Calls the endpoint on the company's path, with Bar Centrale's records in the rest of it. */
function callOn(endpoint: Endpoint, company: Company, token?: string) {
  return call(endpoint.method, pathOf(endpoint, { ...barIds, companyId: company.id }), {
    token,
    json: endpoint.body,
  });
}

/**
 * What the owner reads at every company endpoint: Bar Centrale's whole, Caffè del Lago's lists.
 * A refused call changes none of it.
 */
async function everythingRead(): Promise<Record<string, unknown>> {
  const reads: [string, string][] = [];
  for (const endpoint of companyEndpoints.filter((e) => e.method === 'GET')) {
    reads.push([
      `${endpoint.name} of Bar Centrale`,
      pathOf(endpoint, { ...barIds, companyId: bar.id }),
    ]);
    if (routeParams(endpoint.route).length === 1) {
      reads.push([`${endpoint.name} of Caffè del Lago`, pathOf(endpoint, { companyId: lake.id })]);
    }
  }
  return Object.fromEntries(
    await Promise.all(
      reads.map(async ([name, path]) => [name, await read<unknown>(path, owner.token)] as const),
    ),
  );
}

/** The access the server gives a route, in the terms of the endpoint tables. */
function servedAccess(route: ServedRoute): Access | `min role ${string}` {
  if (route.access === 'public') return 'public';
  if (!route.companyScoped) return 'signed-in';
  if (route.minRole === 'member' || route.minRole === 'manager' || route.minRole === 'admin') {
    return route.minRole;
  }
  return `min role ${route.minRole}`;
}

function servedRoutes(...options: string[]): ServedRoute[] {
  return JSON.parse(
    execFileSync(serverBinary(), ['--print-routes', ...options], { encoding: 'utf8' }),
  ) as ServedRoute[];
}

beforeAll(async () => {
  ({ owner, manager, member, bar, lake } = await signInDemo());
  const list = await call<NotificationList>('GET', `/companies/${bar.id}/notifications`, {
    token: owner.token,
  });
  const unread = list.body.items.find((item) => item.readAt === null);
  if (unread === undefined) throw new Error('the demo owner has no unread notification');
  ownerBarNotification = unread.id;

  const piazza = await locationCoded(owner.token, bar.id, 'BO-01');
  const [
    employees,
    areas,
    templates,
    shifts,
    sessions,
    devices,
    news,
    activities,
    requests,
    documents,
    ledger,
  ] = await Promise.all([
    read<Employee[]>(`/companies/${bar.id}/employees`, owner.token),
    read<WorkArea[]>(`/companies/${bar.id}/locations/${piazza.id}/work-areas`, owner.token),
    read<ShiftTemplate[]>(
      `/companies/${bar.id}/locations/${piazza.id}/shift-templates`,
      owner.token,
    ),
    read<Shift[]>(`/companies/${bar.id}/shifts?storeId=${piazza.id}`, owner.token),
    read<{ id: string }[]>(`/companies/${bar.id}/time-clock/sessions`, owner.token),
    read<{ id: string }[]>(`/companies/${bar.id}/time-clock/devices`, owner.token),
    read<{ id: string; companyId: string | null; hasImage: boolean }[]>(
      `/companies/${bar.id}/news`,
      owner.token,
    ),
    read<{ id: string }[]>(`/activities?companyId=${bar.id}`, owner.token),
    read<{ id: string }[]>(`/companies/${bar.id}/staff-requests`, owner.token),
    read<{ id: string }[]>(`/companies/${bar.id}/staff-documents`, owner.token),
    read<{ items: { source: string; id: string }[] }>(
      `/companies/${bar.id}/payments/employee-ledger?page=1&pageSize=1`,
      owner.token,
    ),
  ]);
  // Bar Centrale's own item with an image, so that every news path reads it.
  const newsItem = news.find((item) => item.companyId === bar.id && item.hasImage);
  if (newsItem === undefined) throw new Error('the demo Bar Centrale needs news with an image');
  const [employee, area, template, shift, payment] = [
    employees.find((candidate) => candidate.status === 'active'),
    areas[0],
    templates[0],
    shifts[0],
    ledger.items[0],
  ];
  if (
    employee === undefined ||
    area === undefined ||
    template === undefined ||
    shift === undefined ||
    payment === undefined
  ) {
    throw new Error(
      'the demo Bar Centrale needs employees, work areas, templates, shifts and payments',
    );
  }
  barIds = {
    notificationId: ownerBarNotification,
    employeeId: employee.id,
    locationId: piazza.id,
    areaId: area.id,
    templateId: template.id,
    shiftId: shift.id,
    sessionId: sessions[0]?.id ?? 'none',
    deviceId: devices[0]?.id ?? 'none',
    newsId: newsItem.id,
    batchId: 'none',
    activityId: activities[0]?.id ?? 'none',
    requestId: requests[0]?.id ?? 'none',
    documentId: documents[0]?.id ?? 'none',
    source: payment.source,
    entryId: payment.id,
  };
});

describe('endpoint tables', () => {
  it('list every route of the server once, with the access the server gives it', () => {
    const key = (method: string, route: string) => `${method} ${route}`;
    const tabled = new Map(
      allEndpoints.map((endpoint) => [key(endpoint.method, endpoint.route), endpoint]),
    );
    expect(tabled.size, 'an endpoint is listed twice').toBe(allEndpoints.length);

    const served = servedRoutes('--dev');
    const servedKeys = new Set(served.map((route) => key(route.method, route.path)));
    expect(
      served.map((route) => key(route.method, route.path)).filter((k) => !tabled.has(k)),
      'routes in no table of server/api-tests/endpoints/',
    ).toEqual([]);
    expect(
      [...tabled.keys()].filter((k) => !servedKeys.has(k)),
      'table rows the server does not serve',
    ).toEqual([]);
    expect(
      served.flatMap((route) => {
        const access = tabled.get(key(route.method, route.path))?.access;
        const actual = servedAccess(route);
        return access === actual
          ? []
          : [`${key(route.method, route.path)}: table ${String(access)}, server ${actual}`];
      }),
      'routes whose table gives another access',
    ).toEqual([]);

    // Without --dev the development tools do not exist.
    const production = servedRoutes();
    expect(production.filter((route) => route.path.startsWith('/dev/'))).toEqual([]);
    expect(production).toEqual(served.filter((route) => !route.path.startsWith('/dev/')));
  });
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
    const before = await everythingRead();
    for (const endpoint of allEndpoints.filter((e) => e.access !== 'public')) {
      for (const token of [undefined, 'made-up-token']) {
        const reply = await callOn(endpoint, bar, token);
        expect(reply.status, endpoint.name).toBe(401);
        expect(Object.keys(reply.body as object)).toEqual(['message']);
      }
    }
    expect(await everythingRead()).toEqual(before);
  });

  it.each([
    ['a member of Caffè del Lago', () => member, () => bar],
    ['a manager of Bar Centrale', () => manager, () => lake],
  ])(
    'refuses %s every endpoint of the other company, with no data',
    async (_who, caller, other) => {
      const before = await everythingRead();
      for (const endpoint of companyEndpoints) {
        const reply = await callOn(endpoint, other(), caller().token);
        expect(reply.status, endpoint.name).toBe(403);
        expect(reply.body, endpoint.name).toEqual({ message: 'Non hai accesso a questa società.' });
      }
      // Made-up and hostile company ids get the same answer.
      for (const id of ['00000000-0000-4000-8000-000000000000', "x' OR '1'='1", '..']) {
        const reply = await call('GET', `/companies/${encodeURIComponent(id)}/locations`, {
          token: caller().token,
        });
        expect([403, 404]).toContain(reply.status);
        expect(Object.keys(reply.body as object)).toEqual(['message']);
      }
      expect(await everythingRead()).toEqual(before);
    },
  );

  it('never reaches a record of one company through the path of another', async () => {
    // The owner belongs to both companies, as an administrator: the company of the path decides.
    const before = await everythingRead();
    const crossing = companyEndpoints.filter((endpoint) => routeParams(endpoint.route).length > 1);
    expect(crossing.length).toBeGreaterThanOrEqual(10);
    for (const endpoint of crossing) {
      const reply = await callOn(endpoint, lake, owner.token);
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
        storeIds: [barIds.locationId],
      },
    });
    expect(refused.status).toBe(422);
    expect(await everythingRead()).toEqual(before);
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

describe('administrators only', () => {
  it.each([
    ['a manager of Bar Centrale', () => manager, () => bar],
    ['a plain member of Caffè del Lago', () => member, () => lake],
  ])('refuses %s every change reserved to administrators', async (_who, caller, company) => {
    const before = await everythingRead();
    for (const endpoint of companyEndpoints.filter((e) => e.access === 'admin')) {
      const reply = await callOn(endpoint, company(), caller().token);
      expect(reply.status, endpoint.name).toBe(403);
      expect(reply.body, endpoint.name).toEqual({
        message: 'Non hai i permessi per questa operazione.',
      });
    }
    expect(await everythingRead()).toEqual(before);
  });

  it('refuses a plain member of Caffè del Lago every change reserved to managers', async () => {
    const before = await everythingRead();
    for (const endpoint of companyEndpoints.filter((e) => e.access === 'manager')) {
      const reply = await callOn(endpoint, lake, member.token);
      expect(reply.status, endpoint.name).toBe(403);
      expect(reply.body, endpoint.name).toEqual({
        message: 'Non hai i permessi per questa operazione.',
      });
    }
    expect(await everythingRead()).toEqual(before);
  });

  it('lets a member who is no administrator read everything open to them', async () => {
    const reads = companyEndpoints.filter((e) => e.method === 'GET' && e.access !== 'admin');
    for (const endpoint of reads) {
      await read(pathOf(endpoint, { ...barIds, companyId: bar.id }), manager.token);
      if (endpoint.access === 'member' && routeParams(endpoint.route).length === 1) {
        await read(pathOf(endpoint, { companyId: lake.id }), member.token);
      }
    }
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
