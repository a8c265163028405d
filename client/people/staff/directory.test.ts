import { describe, expect, it } from 'vitest';
import {
  countEmployees,
  countLine,
  emptyDirectoryText,
  filterEmployees,
  type DirectoryMode,
} from './directory';
import { testEmployee } from '../testEmployees';

const staff = [
  testEmployee({ id: 'a', firstName: 'Luca', lastName: 'Bianchi', storeNames: ['Milano'] }),
  testEmployee({
    id: 'b',
    firstName: 'Anna',
    lastName: 'Verdi',
    status: 'suspended',
    hasPin: true,
    email: 'anna@bar.it',
  }),
  testEmployee({
    id: 'c',
    employeeCode: 'X9',
    firstName: 'Nicolò',
    lastName: 'Neri',
    status: 'archived',
    jobTitle: null,
  }),
  testEmployee({ id: 'd', firstName: 'Sara', lastName: 'Gialli', hasPin: true, jobTitle: 'Cuoca' }),
];

const ids = (mode: DirectoryMode, search: string) =>
  filterEmployees(staff, mode, search).map((e) => e.id);

describe('directory filter', () => {
  it.each([
    ['active', '', ['a', 'd']],
    ['all', '', ['a', 'b', 'c', 'd']],
    // Only the location name "Milano" matches "mi" for Luca.
    ['active', 'mi', ['a']],
    ['all', '  ANNA@ ', ['b']],
    ['all', 'x9', ['c']],
    ['all', 'cuoca', ['d']],
    // Accent-sensitive: "nicolo" does not find "Nicolò".
    ['all', 'nicolo', []],
    ['all', 'nicolò', ['c']],
    ['active', 'verdi', []],
    ['all', 'zzz', []],
  ] as const)('mode %s, search %j keeps %j in server order', (mode, search, expected) => {
    expect(ids(mode, search)).toEqual(expected);
  });

  it('skips missing and null texts instead of matching "null"', () => {
    const noContacts = testEmployee({ email: null, jobTitle: null, storeNames: [] });
    expect(filterEmployees([noContacts], 'all', 'null')).toEqual([]);
  });
});

describe('counters and count line', () => {
  it('counts the whole list whatever the filter', () => {
    expect(countEmployees(staff)).toEqual({ total: 4, active: 2, withPin: 2 });
    expect(countEmployees([])).toEqual({ total: 0, active: 0, withPin: 0 });
  });

  it.each([
    [1, 'active', '1 di 2'],
    [4, 'all', '4 di 4'],
    [0, 'all', '0 di 4'],
  ] as const)('%i shown in mode %s reads %j', (shown, mode, text) => {
    expect(countLine(shown, mode, countEmployees(staff))).toBe(text);
  });
});

describe('empty directory text', () => {
  it.each([
    ['active', 'abc', 'Modifica la ricerca.'],
    ['all', 'abc', 'Modifica la ricerca.'],
    ['active', '', 'Nessun dipendente attivo. Passa a “Tutti” per vedere sospesi e archiviati.'],
    ['all', '   ', 'Crea il primo dipendente della società.'],
  ] as const)('mode %s with search %j says %j', (mode, search, text) => {
    expect(emptyDirectoryText(mode, search)).toBe(text);
  });
});
