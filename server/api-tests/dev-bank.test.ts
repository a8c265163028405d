import { beforeAll, describe, expect, it } from 'vitest';

import { api, call, expectError, type Company, type Session } from './support/api';
import { signInDemo } from './support/demo';
import { expectRefusal } from './support/records';

interface BankConnection {
  configured: boolean;
  issues: string[];
  mode: string;
  apiBase: string;
  sourceAccountConfigured: boolean;
  webhookConfigured: boolean;
  lastWebhookAt: string | null;
}

let owner: Session;
let admin: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;

const bankPath = (company: Company) => `/dev/bank/${company.id}`;

beforeAll(async () => {
  ({ owner, admin, manager, member, bar, lake } = await signInDemo());
});

describe('the simulated bank connection', () => {
  it('is set by an administrator of the company, key by key', async () => {
    // An administrator's empty body changes nothing.
    expect((await call('PUT', bankPath(bar), { token: admin.token, json: {} })).status).toBe(200);
    const first = await call<BankConnection>('PUT', bankPath(lake), {
      token: owner.token,
      json: {},
    });
    expect(first.status).toBe(200);

    const set = await call<BankConnection>('PUT', bankPath(lake), {
      token: owner.token,
      json: { configured: true, mode: 'sandbox', issues: [], webhookConfigured: false },
    });
    expect(set.body).toEqual({
      ...first.body,
      configured: true,
      mode: 'sandbox',
      issues: [],
      webhookConfigured: false,
    });
    const kept = await call<BankConnection>('PUT', bankPath(lake), {
      token: owner.token,
      json: { apiBase: 'https://sandbox.example.test' },
    });
    expect(kept.body).toEqual({ ...set.body, apiBase: 'https://sandbox.example.test' });
    await api.configureBank(owner.token, lake.id, {
      configured: first.body.configured,
      mode: first.body.mode,
      apiBase: first.body.apiBase,
      issues: first.body.issues,
      webhookConfigured: first.body.webhookConfigured,
    });
  });

  it.each([
    ['a manager', () => manager, () => bar, 403],
    ['a plain member', () => member, () => lake, 403],
    ['a member of another company', () => member, () => bar, 403],
  ])('is refused to %s', async (_who, session, company, status) => {
    expectError(
      await call('PUT', bankPath(company()), { token: session().token, json: { mode: 'live' } }),
      status,
    );
  });

  it.each([
    ['issues that are not a list', { issues: 'none' }, 400],
    ['a mode that is not text', { mode: 3 }, 400],
    ['a flag that is not a flag', { configured: 'yes' }, 400],
  ])('refuses %s', async (_what, json, status) => {
    const before = await call<BankConnection>('PUT', bankPath(bar), {
      token: owner.token,
      json: {},
    });
    expectError(await call('PUT', bankPath(bar), { token: owner.token, json }), status);
    const after = await call<BankConnection>('PUT', bankPath(bar), {
      token: owner.token,
      json: {},
    });
    expect(after.body).toEqual(before.body);
  });
});

describe('the bank’s outcomes', () => {
  it.each(['authorise', 'execute'])('of an unknown batch: 404 (%s)', async (step) => {
    expectRefusal(
      await call('POST', `/dev/bank/batches/made-up/${step}`, { token: owner.token, json: {} }),
      404,
      /Lotto/,
    );
  });
});

describe('answers lost on purpose', () => {
  it('lose the next answer of the path once, after its change was committed', async () => {
    await api.loseNextAnswer(`/api/v1${bankPath(lake)}`, 'put');
    const lost = await call('PUT', bankPath(lake), {
      token: owner.token,
      json: { apiBase: 'https://lost.example.test' },
    });
    expectError(lost, 500);
    // The change is there; the next answer arrives.
    const next = await call<BankConnection>('PUT', bankPath(lake), {
      token: owner.token,
      json: {},
    });
    expect(next.status).toBe(200);
    expect(next.body.apiBase).toBe('https://lost.example.test');
    await api.configureBank(owner.token, lake.id, { apiBase: '' });
  });

  it('wait for their own method, and refuse a fault without a path', async () => {
    await api.loseNextAnswer(bankPath(lake), 'POST');
    expect((await call('PUT', bankPath(lake), { token: owner.token, json: {} })).status).toBe(200);
    expectError(await call('POST', '/dev/faults', { json: { method: 'POST' } }), 422);
    expectError(await call('POST', '/dev/faults', { json: { path: 'x', method: 'FETCH' } }), 422);
  });
});
