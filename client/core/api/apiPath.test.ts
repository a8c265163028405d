import { describe, expect, it, vi } from 'vitest';
import { apiPath, withQuery } from './apiPath';
import { createSessionTokenStore } from './sessionToken';
import { invokeShell, isInsideShell } from './shellBridge';

describe('apiPath', () => {
  it.each([
    ['a plain id', 'abc-1', '/companies/abc-1/locations'],
    ['a number', 42, '/companies/42/locations'],
    ['a slash', '7/../../admin', '/companies/7%2F..%2F..%2Fadmin/locations'],
    ['a query', '7?x=1#y', '/companies/7%3Fx%3D1%23y/locations'],
    ['spaces and accents', 'Caffè Roma', '/companies/Caff%C3%A8%20Roma/locations'],
  ])('encodes %s', (_name, id, expected) => {
    expect(apiPath`/companies/${id}/locations`).toBe(expected);
  });

  it.each(['.', '..'])('refuses the dot segment %j', (id) => {
    expect(() => apiPath`/companies/${id}/locations`).toThrow(TypeError);
  });
});

describe('withQuery', () => {
  it.each([
    [{ from: '2026-01-01', to: '2026-12-31' }, '/shifts?from=2026-01-01&to=2026-12-31'],
    [{ storeId: undefined, search: null, active: false }, '/shifts?active=false'],
    [{ search: 'a&b=c d' }, '/shifts?search=a%26b%3Dc%20d'],
    [{ status: ['draft', 'paid'] }, '/shifts?status=draft&status=paid'],
    [{ storeId: undefined }, '/shifts'],
  ])('%j', (params, expected) => {
    expect(withQuery('/shifts', params)).toBe(expected);
  });

  it('extends an existing query', () => {
    expect(withQuery(apiPath`/x?kind=${'a b'}`, { page: 2 })).toBe('/x?kind=a%20b&page=2');
  });
});

describe('session token store', () => {
  it('caches the token and keeps it in storage', () => {
    window.localStorage.setItem('mirtel.token', 'stored');
    const tokens = createSessionTokenStore();
    expect(tokens.get()).toBe('stored');
    window.localStorage.setItem('mirtel.token', 'changed behind our back');
    expect(tokens.get()).toBe('stored');
    tokens.set('fresh');
    expect(window.localStorage.getItem('mirtel.token')).toBe('fresh');
    tokens.clear();
    expect(tokens.get()).toBeNull();
    expect(window.localStorage.getItem('mirtel.token')).toBeNull();
  });

  it('works from memory when every storage call throws', () => {
    for (const method of ['getItem', 'setItem', 'removeItem'] as const) {
      vi.spyOn(Storage.prototype, method).mockImplementation(() => {
        throw new DOMException('denied', 'SecurityError');
      });
    }
    const tokens = createSessionTokenStore();
    expect(tokens.get()).toBeNull();
    tokens.set('memory-only');
    expect(tokens.get()).toBe('memory-only');
    tokens.clear();
    expect(tokens.get()).toBeNull();
  });
});

describe('shell bridge', () => {
  it('forwards a command to the shell and reports its presence', async () => {
    expect(isInsideShell()).toBe(false);
    await expect(invokeShell('load_device_token')).rejects.toThrow(/desktop app/);
    const invoke = vi.fn(() => Promise.resolve('dev-token'));
    window.mirtelShell = { invoke };
    try {
      expect(isInsideShell()).toBe(true);
      await expect(invokeShell('load_device_token')).resolves.toBe('dev-token');
      expect(invoke).toHaveBeenCalledWith('load_device_token', {}, undefined);
    } finally {
      delete window.mirtelShell;
    }
  });
});
