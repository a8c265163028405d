import { beforeAll, describe, expect, it } from 'vitest';

import type { ActivityRecord } from '../../client/records/activities/types';
import { accounts, advanceClock, call, expectError, signIn, type Session } from './support/api';
import { signInDemo, type Demo } from './support/demo';
import { isoInstant, read, uniqueCode } from './support/records';

let demo: Demo;

async function create(
  token: string,
  companyId: string,
  fields: Partial<Record<string, unknown>> = {},
): Promise<ActivityRecord> {
  const reply = await call<ActivityRecord>('POST', '/activities', {
    token,
    json: {
      companyId,
      title: uniqueCode('Attività'),
      dueDate: '2026-05-04',
      priority: 'medium',
      ...fields,
    },
  });
  expect(reply.status, JSON.stringify(reply.body)).toBe(201);
  return reply.body;
}

const listOf = (token: string, companyId: string, query = '') =>
  read<ActivityRecord[]>(`/activities?companyId=${companyId}${query}`, token);

beforeAll(async () => {
  demo = await signInDemo();
});

describe('activities', () => {
  it('are created by any member, trimmed, open, and read back by id and in the list', async () => {
    const created = await create(demo.member.token, demo.lake.id, {
      title: '  Richiamare il cliente  ',
      assignee: '  ',
      priority: 'low',
    });
    expect(created).toEqual({
      id: expect.any(String) as string,
      companyId: demo.lake.id,
      title: 'Richiamare il cliente',
      description: null,
      dueDate: '2026-05-04',
      priority: 'low',
      assignee: null,
      isDone: false,
      createdAt: expect.stringMatching(isoInstant) as string,
      updatedAt: created.createdAt,
      completedAt: null,
    });
    expect(await read(`/activities/${created.id}`, demo.member.token)).toEqual(created);
    expect(await listOf(demo.member.token, demo.lake.id)).toContainEqual(created);
  });

  it('lists by due date within from and to, both included', async () => {
    const dates = ['2031-12-31', '2032-01-01', '2032-06-30', '2032-12-31', '2033-01-01'];
    const made = await Promise.all(
      dates.map((dueDate) => create(demo.owner.token, demo.bar.id, { dueDate })),
    );
    const ids = new Set(made.map((activity) => activity.id));
    const window = await listOf(demo.owner.token, demo.bar.id, '&from=2032-01-01&to=2032-12-31');
    expect(window.filter((a) => ids.has(a.id)).map((a) => a.dueDate)).toEqual(dates.slice(1, 4));
    const all = await listOf(demo.owner.token, demo.bar.id);
    expect(all.filter((a) => ids.has(a.id)).map((a) => a.dueDate)).toEqual(dates);
  });

  it('toggles done with its completion time, and edits every field, each change dated', async () => {
    const activity = await create(demo.owner.token, demo.bar.id);
    const patch = (json: unknown) =>
      call<ActivityRecord>('PATCH', `/activities/${activity.id}`, {
        token: demo.manager.token,
        json,
      });

    await advanceClock(2);
    const done = await patch({ isDone: true });
    expect(done.status).toBe(200);
    expect(done.body.isDone).toBe(true);
    expect(done.body.completedAt).toMatch(isoInstant);
    expect(done.body.updatedAt > activity.updatedAt).toBe(true);

    await advanceClock(2);
    const edited = await patch({
      title: ' Nuovo titolo ',
      description: 'Riga 1\nRiga 2',
      dueDate: '2026-07-01',
      priority: 'high',
      assignee: 'Anna Ricci',
    });
    expect(edited.body).toMatchObject({
      title: 'Nuovo titolo',
      description: 'Riga 1\nRiga 2',
      dueDate: '2026-07-01',
      priority: 'high',
      assignee: 'Anna Ricci',
      isDone: true,
      completedAt: done.body.completedAt,
      createdAt: activity.createdAt,
    });
    expect(edited.body.updatedAt > done.body.updatedAt).toBe(true);

    // Empty description and assignee are allowed and clear them.
    const cleared = await patch({ description: '', assignee: '', isDone: false });
    expect(cleared.body).toMatchObject({ description: null, assignee: null, isDone: false });
    expect(cleared.body.completedAt).toBeNull();
    expect(await read(`/activities/${activity.id}`, demo.owner.token)).toEqual(cleared.body);
  });

  it.each([
    ['owner', 200, () => demo.owner, () => demo.lake.id],
    ['administrator', 200, () => demo.admin, () => demo.bar.id],
    ['manager', 200, () => demo.manager, () => demo.bar.id],
    ['plain member', 403, () => demo.member, () => demo.lake.id],
  ])('answers the %s’s toggle and edit with %i', async (_who, status, caller, companyId) => {
    const activity = await create(demo.owner.token, companyId());
    for (const json of [{ isDone: true }, { title: 'Cambiato' }]) {
      const reply = await call('PATCH', `/activities/${activity.id}`, {
        token: caller().token,
        json,
      });
      if (status === 403) expectError(reply, 403, 'Non hai i permessi per questa operazione.');
      else expect(reply.status).toBe(200);
    }
    if (status === 403) {
      expect(await read(`/activities/${activity.id}`, demo.owner.token)).toEqual(activity);
    }
  });

  it.each([
    ['a blank title', 'POST', { title: '   ' }, /titolo/],
    ['no due date', 'POST', { dueDate: undefined }, /scadenza/i],
    ['a day that does not exist', 'POST', { dueDate: '2026-02-30' }, /scadenza/i],
    ['a date in another format', 'POST', { dueDate: '04/05/2026' }, /scadenza/i],
    ['an unknown priority', 'POST', { priority: 'urgent' }, /priorità/i],
    ['no priority text', 'POST', { priority: '' }, /priorità/i],
    ['a null due date', 'PATCH', { dueDate: null }, /scadenza/i],
    ['a blank title', 'PATCH', { title: '' }, /titolo/],
    ['an unknown priority', 'PATCH', { priority: 'HIGH' }, /priorità/i],
  ])('refuses %s (%s) with 422 and changes nothing', async (_what, method, fields, message) => {
    const activity = await create(demo.owner.token, demo.bar.id);
    const before = await listOf(demo.owner.token, demo.bar.id);
    const reply =
      method === 'POST'
        ? await call('POST', '/activities', {
            token: demo.owner.token,
            json: {
              companyId: demo.bar.id,
              title: 'X',
              dueDate: '2026-01-01',
              priority: 'low',
              ...fields,
            },
          })
        : await call('PATCH', `/activities/${activity.id}`, {
            token: demo.owner.token,
            json: fields,
          });
    expectError(reply, 422);
    expect((reply.body as { message: string }).message).toMatch(message);
    expect(await listOf(demo.owner.token, demo.bar.id)).toEqual(before);
  });

  it('refuses malformed bodies and filters', async () => {
    const activity = await create(demo.owner.token, demo.bar.id);
    expectError(
      await call('PATCH', `/activities/${activity.id}`, {
        token: demo.owner.token,
        json: { isDone: 'yes' },
      }),
      400,
    );
    expectError(await call('GET', '/activities', { token: demo.owner.token }), 400);
    expectError(
      await call('GET', `/activities?companyId=${demo.bar.id}&from=2026-13-01`, {
        token: demo.owner.token,
      }),
      422,
    );
  });
});

describe('activities of other companies', () => {
  let platform: Session;
  let barActivity: ActivityRecord;
  let lakeActivity: ActivityRecord;

  beforeAll(async () => {
    platform = await signIn(accounts.platform);
    barActivity = await create(demo.owner.token, demo.bar.id);
    lakeActivity = await create(demo.owner.token, demo.lake.id);
  });

  it.each([
    ['a plain member of Caffè del Lago', () => demo.member, () => demo.bar.id],
    ['a manager of Bar Centrale', () => demo.manager, () => demo.lake.id],
    ['a platform administrator', () => platform, () => demo.bar.id],
  ])('are neither listed nor created for %s', async (_who, caller, otherCompany) => {
    const before = await listOf(demo.owner.token, otherCompany());
    for (const companyId of [otherCompany(), 'made-up', "x' OR '1'='1"]) {
      expectError(
        await call('GET', `/activities?companyId=${encodeURIComponent(companyId)}`, {
          token: caller().token,
        }),
        403,
        'Non hai accesso a questa società.',
      );
      expectError(
        await call('POST', '/activities', {
          token: caller().token,
          json: { companyId, title: 'Intrusa', dueDate: '2026-05-04', priority: 'low' },
        }),
        403,
        'Non hai accesso a questa società.',
      );
    }
    expect(await listOf(demo.owner.token, otherCompany())).toEqual(before);
  });

  it.each([
    ['a plain member of Caffè del Lago', () => demo.member, () => barActivity],
    ['a manager of Bar Centrale', () => demo.manager, () => lakeActivity],
    ['a platform administrator', () => platform, () => barActivity],
  ])('are not found by id for %s, read or changed', async (_who, caller, other) => {
    const path = `/activities/${other().id}`;
    expectError(await call('GET', path, { token: caller().token }), 404, 'Attività non trovata.');
    for (const json of [{ isDone: true }, { title: 'Intrusa' }]) {
      expectError(
        await call('PATCH', path, { token: caller().token, json }),
        404,
        'Attività non trovata.',
      );
    }
    expect(await read(path, demo.owner.token)).toEqual(other());
  });
});
