import { beforeAll, describe, expect, it } from 'vitest';

import { accounts, call, companyNamed, signIn, type Session } from './support/api';
import { expectRefusal, uniqueCode, type Location } from './support/records';

let owner: Session;
let locationsPath: string;
let areasPath: string;

beforeAll(async () => {
  owner = await signIn(accounts.owner);
  const bar = await companyNamed(owner.token, 'Bar Centrale');
  locationsPath = `/companies/${bar.id}/locations`;
  // A location of its own, so that the areas made here show in no other test's lists.
  const own = await call<Location>('POST', locationsPath, {
    token: owner.token,
    json: newLocation({ name: 'Limiti' }),
  });
  expect(own.status).toBe(201);
  areasPath = `${locationsPath}/${own.body.id}/work-areas`;
});

function newLocation(overrides: Record<string, unknown>): Record<string, unknown> {
  return {
    code: uniqueCode('LIM'),
    name: 'Sede',
    kind: 'store',
    timezone: '',
    workStartTime: '',
    workEndTime: '',
    gettoneCents: 0,
    isActive: true,
    ...overrides,
  };
}

// The labels the forms show, by which refusals name the fields.
const labels: Record<string, string> = {
  name: 'Nome',
  city: 'Città',
  address: 'Indirizzo',
  gettoneCents: 'Gettone per turno',
  sortOrder: 'Ordine',
};

const post = (path: string, json: Record<string, unknown>) =>
  call<Location & { message?: string }>('POST', path, { token: owner.token, json });

describe('text limits', () => {
  // A location name holds at most 120 characters, a city 100.
  it.each([
    ['120 accented letters (240 bytes)', 'name', 'è'.repeat(120), true],
    ['121 accented letters', 'name', 'è'.repeat(121), false],
    ['120 CJK characters (360 bytes)', 'name', '漢'.repeat(120), true],
    ['100 emoji, two UTF-16 units each', 'city', '🙂'.repeat(100), true],
    ['101 CJK characters in a city', 'city', '字'.repeat(101), false],
  ])('%s', async (_, field, value, accepted) => {
    const reply = await post(locationsPath, newLocation({ [field]: value }));
    if (accepted) {
      expect(reply.status).toBe(201);
      expect(reply.body[field as 'name' | 'city']).toBe(value);
    } else {
      expectRefusal(
        reply,
        422,
        new RegExp(`^Il campo “${labels[field] ?? ''}” è troppo lungo\\.$`),
      );
    }
  });

  it.each([
    ['NUL', 'name', 'Sede\u0000nascosta'],
    ['an escape sequence', 'name', 'Sede \u001b[31mrossa'],
    ['a carriage return', 'city', 'Bologna\rMilano'],
    ['a C1 control', 'address', 'Via Roma\u0085 1'],
  ])('refuses %s in a one-line field, naming it', async (_, field, value) => {
    const code = uniqueCode('CTL');
    expectRefusal(
      await post(locationsPath, newLocation({ code, [field]: value })),
      422,
      new RegExp(`^Il campo “${labels[field] ?? ''}” contiene caratteri non ammessi\\.$`),
    );
    const locations = await call<Location[]>('GET', locationsPath, { token: owner.token });
    expect(locations.body.some((location) => location.code === code)).toBe(false);
  });

  it('keeps tabs and line feeds inside a one-line field', async () => {
    const reply = await post(
      locationsPath,
      newLocation({ address: 'Via Roma 1\tscala B\ninterno 3' }),
    );
    expect(reply.status).toBe(201);
    expect(reply.body.address).toBe('Via Roma 1\tscala B\ninterno 3');
  });
});

describe('integer bounds', () => {
  // Raw JSON: numbers beyond 2^53 do not survive JSON.stringify.
  const raw = (path: string, json: string) =>
    call<{ message?: string }>('POST', path, { token: owner.token, raw: json });
  const location = (cents: string) =>
    `{"code":"${uniqueCode('INT')}","name":"Sede","kind":"store","gettoneCents":${cents}}`;
  const area = (order: string) =>
    `{"code":"${uniqueCode('A').slice(-12)}","name":"Zona","sortOrder":${order}}`;

  it.each([
    ['a gettone of 10^13 cents', () => location('10000000000000'), true, 'gettoneCents'],
    ['a gettone past 10^13 cents', () => location('10000000000001'), false, 'gettoneCents'],
    ['a gettone of 2^63−1 cents', () => location('9223372036854775807'), false, 'gettoneCents'],
    ['a sort order of 2^31−1', () => area('2147483647'), true, 'sortOrder'],
    ['a sort order of −2^31', () => area('-2147483648'), true, 'sortOrder'],
    ['a sort order of 2^31', () => area('2147483648'), false, 'sortOrder'],
    ['a sort order of −2^63', () => area('-9223372036854775808'), false, 'sortOrder'],
  ])('%s', async (_, body, accepted, field) => {
    const reply = await raw(field === 'sortOrder' ? areasPath : locationsPath, body());
    if (accepted) expect(reply.status, reply.body.message).toBe(201);
    else
      expectRefusal(
        reply,
        422,
        new RegExp(`^Il campo “${labels[field] ?? ''}” è fuori intervallo`),
      );
  });
});
