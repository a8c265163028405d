import { describe, expect, it } from 'vitest';
import type { EmployeeAccess } from '../staff';
import {
  accessBody,
  accessFormFrom,
  accessLevels,
  generatePassword,
  needsProposal,
  PASSWORD_ALPHABET,
  withLevel,
  withStore,
} from './accessForm';

const noAccount: EmployeeAccess = {
  email: null,
  role: null,
  isStoreManager: false,
  storeIds: [],
  active: true,
  workAreaId: 'wa1',
  workAreaName: 'Sala',
};
const linked: EmployeeAccess = {
  ...noAccount,
  email: 'anna@bar.it',
  role: 'staff',
  storeIds: ['s1', 's2', 's3'],
};

/** Bytes from a fixed list, in order, as the random source would give them. */
function fixedBytes(values: number[]) {
  let next = 0;
  return (bytes: Uint8Array) => {
    for (let index = 0; index < bytes.length; index += 1) {
      bytes[index] = values[next % values.length] ?? 0;
      next += 1;
    }
  };
}

describe('password proposal', () => {
  it('is eight characters of the 54-character alphabet without look-alikes', () => {
    expect(PASSWORD_ALPHABET).toHaveLength(54);
    expect(PASSWORD_ALPHABET).not.toMatch(/[iloILO01]/);
    for (let round = 0; round < 50; round += 1) {
      expect(generatePassword()).toMatch(/^[a-hjkmnp-zA-HJKMNP-Z2-9]{8}$/);
    }
  });

  it('skips bytes at or above 216 so that no character is favoured', () => {
    // 216 and 255 are dropped; 0 → "a", 53 → "9", 54 → "a" again, 215 → "9".
    const bytes = fixedBytes([216, 0, 255, 53, 54, 215, 1, 2, 3, 4]);
    expect(generatePassword(bytes)).toBe('a9a9bcde');
  });

  it('keeps drawing when a whole draw is refused', () => {
    let calls = 0;
    const refusedFirst = (bytes: Uint8Array) => {
      calls += 1;
      bytes.fill(calls === 1 ? 250 : 2);
    };
    expect(generatePassword(refusedFirst)).toBe('cccccccc');
    expect(calls).toBe(2);
  });
});

describe('access form', () => {
  it.each([
    ['no account', noAccount, true],
    ['an empty e-mail', { ...noAccount, email: '' }, true],
    ['a linked account', linked, false],
  ])('a proposal for %s: %s', (_, access, expected) => {
    expect(needsProposal(access)).toBe(expected);
  });

  it('starts from the access, staff without an account, with the proposal as password', () => {
    expect(accessFormFrom(noAccount, 'abcdefgh')).toEqual({
      email: '',
      password: 'abcdefgh',
      role: 'staff',
      isStoreManager: false,
      storeIds: [],
      active: true,
      workAreaId: 'wa1',
    });
    expect(accessFormFrom(linked, null).password).toBe('');
  });

  it.each([
    [null, ['staff', 'manager', 'admin']],
    ['admin', ['staff', 'manager', 'admin']],
    ['owner', ['owner', 'staff', 'manager', 'admin']],
  ])('levels offered for a loaded %j role', (role, expected) => {
    expect(accessLevels(role).map((level) => level.value)).toEqual(expected);
  });

  it('keeps only the first ticked location for a manager, and does not restore the others', () => {
    const staff = accessFormFrom(linked, null);
    const manager = withLevel(staff, 'manager');
    expect(manager).toMatchObject({ role: 'manager', isStoreManager: true, storeIds: ['s1'] });
    expect(withLevel(manager, 'staff')).toMatchObject({
      role: 'staff',
      isStoreManager: false,
      storeIds: ['s1'],
    });
    expect(withLevel(staff, 'admin')).toMatchObject({
      isStoreManager: false,
      storeIds: ['s1', 's2', 's3'],
    });
  });

  it('keeps the order of ticking, so the first ticked is the one a manager keeps', () => {
    let form = accessFormFrom(noAccount, null);
    form = withStore(form, 's3', true);
    form = withStore(form, 's1', true);
    form = withStore(form, 's3', false);
    form = withStore(form, 's2', true);
    expect(form.storeIds).toEqual(['s1', 's2']);
    expect(withLevel(form, 'manager').storeIds).toEqual(['s1']);
  });

  it.each([
    [
      'a new account',
      { email: ' new@bar.it ', password: ' Secret99 ', role: 'manager' },
      { email: 'new@bar.it', password: 'Secret99', companyRole: 'manager' },
    ],
    [
      'an empty e-mail unlinks: no level, whatever password is in the box',
      { email: '  ', password: 'abcdefgh', role: 'admin' },
      { email: null, password: 'abcdefgh', companyRole: null },
    ],
    [
      'an empty password leaves it alone',
      { email: 'anna@bar.it', password: '   ', role: 'staff' },
      { email: 'anna@bar.it', password: null, companyRole: 'staff' },
    ],
  ])('body for %s', (_, change, expected) => {
    const body = accessBody({ ...accessFormFrom(linked, null), ...change });
    expect(body).toEqual({
      ...expected,
      isStoreManager: false,
      storeIds: ['s1', 's2', 's3'],
      active: true,
      workAreaId: 'wa1',
    });
  });

  it('carries the work area unchanged, empty as null', () => {
    expect(accessBody(accessFormFrom({ ...linked, workAreaId: null }, null)).workAreaId).toBeNull();
  });
});
