import { describe, expect, it } from 'vitest';
import { fiscalYearsAt, pickFiscalYearId, pickStoreId } from './selection';
import type { Store } from './types';
import { fiscalYearKey, WorkspaceStore } from './WorkspaceStore';

const JAN_2026 = new Date(2026, 0, 3, 9, 0);

const companies = [
  { id: 'c1', name: 'Alfa', currency: 'EUR', membershipRole: 'owner' },
  { id: 'c2', name: 'Beta', currency: 'usd ', membershipRole: 'member' },
];
const locations: Record<string, unknown[]> = {
  c1: [
    { id: 's1', name: 'Centro', isActive: false },
    { id: 's2', name: 'Stazione', isActive: true },
  ],
  c2: [
    { id: 's1', name: 'Porto', isActive: true },
    { id: 's2', name: 'Duomo', isActive: true },
  ],
};

/** A workspace over a map storage and a server that answers on demand. */
function workspace(stored: Record<string, string> = {}, autoAnswer = true) {
  const storage = new Map(Object.entries(stored));
  const pending: { path: string; answer: (body: unknown) => void }[] = [];
  const requests: string[] = [];
  const store = new WorkspaceStore({
    get: (path) => {
      requests.push(path);
      if (autoAnswer) {
        const companyId = /^\/companies\/([^/]+)\/locations$/.exec(path)?.[1];
        return Promise.resolve(companyId ? (locations[companyId] ?? []) : companies);
      }
      return new Promise((resolve) => pending.push({ path, answer: resolve }));
    },
    now: () => JAN_2026,
    read: (k) => storage.get(k) ?? null,
    write: (k, v) => storage.set(k, v),
    remove: (k) => storage.delete(k),
  });
  return { store, storage, pending, requests, snap: () => store.getSnapshot() };
}

const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

describe('fiscal years', () => {
  it('in January 2026 are 2025 (closed) and 2026 (open), defaulting to 2026', () => {
    const years = fiscalYearsAt(JAN_2026);
    expect(years).toEqual([
      { id: '2025', label: '2025', start: '2025-01-01', end: '2025-12-31', status: 'closed' },
      { id: '2026', label: '2026', start: '2026-01-01', end: '2026-12-31', status: 'open' },
    ]);
    expect(pickFiscalYearId(years, null)).toBe('2026');
  });

  it.each([
    ['2019', '2026'],
    ['all', 'all'],
    ['2025', '2025'],
    ['', '2026'],
  ])('a stored fiscal year %j gives %j', (stored, expected) => {
    expect(pickFiscalYearId(fiscalYearsAt(JAN_2026), stored)).toBe(expected);
  });
});

describe('pickStoreId', () => {
  const s = (id: string, isActive: boolean): Store => ({ id, name: id, isActive });
  it.each<[string, Store[], string | null, string | null]>([
    ['keeps an active stored location', [s('a', true), s('b', true)], 'b', 'b'],
    ['replaces an inactive stored location', [s('a', false), s('b', true)], 'a', 'b'],
    ['replaces one that is gone', [s('a', true)], 'zz', 'a'],
    ['has none when every location is inactive', [s('a', false), s('b', false)], 'a', null],
    ['has none without locations', [], null, null],
  ])('%s', (_, stores, current, expected) => {
    expect(pickStoreId(stores, current)).toBe(expected);
  });
});

describe('WorkspaceStore', () => {
  it('requests nothing until the session is known, then restores all three selections', async () => {
    const w = workspace({
      'mirtel.activeCompanyId': 'c1',
      'mirtel.activeStoreId': 's2',
      [fiscalYearKey('c1')]: 'all',
    });
    w.store.setSession(false, null);
    await settle();
    expect(w.requests).toEqual([]);
    w.store.setSession(true, 'u1');
    await settle();
    expect(w.requests).toEqual(['/companies', '/companies/c1/locations']);
    expect(w.snap()).toMatchObject({
      activeCompanyId: 'c1',
      activeStoreId: 's2',
      activeFiscalYearId: 'all',
      companiesLoading: false,
      storesLoading: false,
    });
    expect(w.snap().stores).toHaveLength(2);
  });

  it('replaces a stored company the user left by the first one, with its own fiscal year', async () => {
    const w = workspace({
      'mirtel.activeCompanyId': 'gone',
      'mirtel.activeStoreId': 'sx',
      [fiscalYearKey('c1')]: '2019',
    });
    w.store.setSession(true, 'u1');
    await settle();
    expect(w.snap()).toMatchObject({
      activeCompanyId: 'c1',
      activeStoreId: 's2',
      activeFiscalYearId: '2026',
    });
    expect(Object.fromEntries(w.storage)).toEqual({
      'mirtel.activeCompanyId': 'c1',
      'mirtel.activeStoreId': 's2',
      [fiscalYearKey('c1')]: '2026',
    });
  });

  it('switching company drops the location even when the new company has one with that id', async () => {
    const w = workspace({ 'mirtel.activeCompanyId': 'c1' });
    w.store.setSession(true, 'u1');
    await settle();
    expect(w.snap().activeStoreId).toBe('s2');
    w.store.setCompany('c2');
    expect(w.snap()).toMatchObject({ activeCompanyId: 'c2', activeStoreId: null, stores: [] });
    await settle();
    expect(w.snap().activeStoreId).toBe('s1');
  });

  it('keeps "all" by removing the key and stores any other year', async () => {
    const w = workspace({ 'mirtel.activeCompanyId': 'c1' });
    w.store.setSession(true, 'u1');
    await settle();
    w.store.setFiscalYear('2025');
    expect(w.storage.get(fiscalYearKey('c1'))).toBe('2025');
    w.store.setFiscalYear('all');
    expect(w.storage.has(fiscalYearKey('c1'))).toBe(false);
  });

  it('empties everything and forgets the keys at sign-out', async () => {
    const w = workspace({ 'mirtel.activeCompanyId': 'c2', 'mirtel.activeStoreId': 's1' });
    w.store.setSession(true, 'u1');
    await settle();
    w.store.setSession(true, null);
    expect(w.snap()).toMatchObject({ companies: [], stores: [], activeCompanyId: '' });
    expect(w.storage.has('mirtel.activeCompanyId')).toBe(false);
    expect(w.storage.has('mirtel.activeStoreId')).toBe(false);
  });

  it('drops a companies answer overtaken by a newer load, and a late locations answer', async () => {
    const w = workspace({ 'mirtel.activeCompanyId': 'c1' }, false);
    w.store.setSession(true, 'u1');
    w.store.reloadCompanies();
    w.store.setCompany('c2');
    const [firstCompanies, firstLocations, secondCompanies, secondLocations] = w.pending;
    expect(w.pending.map((p) => p.path)).toEqual([
      '/companies',
      '/companies/c1/locations',
      '/companies',
      '/companies/c2/locations',
    ]);
    secondCompanies?.answer([companies[1]]);
    secondLocations?.answer(locations.c2);
    firstCompanies?.answer(companies);
    firstLocations?.answer(locations.c1);
    await settle();
    expect(w.snap().companies.map((c) => c.id)).toEqual(['c2']);
    expect(w.snap().stores.map((s) => s.name)).toEqual(['Porto', 'Duomo']);
  });

  it('treats a garbage answer as no companies', async () => {
    const w = workspace({}, false);
    w.store.setSession(true, 'u1');
    w.pending[0]?.answer('<html>oops</html>');
    await settle();
    expect(w.snap()).toMatchObject({ companies: [], activeCompanyId: '', companiesLoading: false });
  });
});
