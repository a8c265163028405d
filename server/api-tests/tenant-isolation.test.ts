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

// Every company-scoped endpoint the server has. A later feature adds its rows here.
function companyEndpoints(notificationId: string): Endpoint[] {
  return [
    { name: 'locations', method: 'GET', path: (c) => `/companies/${c}/locations` },
    { name: 'notifications', method: 'GET', path: (c) => `/companies/${c}/notifications` },
    {
      name: 'mark one notification',
      method: 'PATCH',
      path: (c) => `/companies/${c}/notifications/${notificationId}`,
      json: {},
    },
    {
      name: 'mark all notifications',
      method: 'POST',
      path: (c) => `/companies/${c}/notifications/read-all`,
      json: {},
    },
  ];
}

let owner: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
let ownerBarNotification: string;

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
      ...companyEndpoints(ownerBarNotification).map((endpoint): [string, string] => [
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
      for (const endpoint of companyEndpoints(ownerBarNotification)) {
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
