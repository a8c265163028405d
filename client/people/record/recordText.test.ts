import { describe, expect, it } from 'vitest';
import { EMPTY_PROFILE, type EmployeeProfile, type PayProfile, type StaffDocument } from '../staff';
import { testEmployee } from '../testEmployees';
import {
  categoryLabel,
  competenceMonth,
  durationText,
  fileSizeText,
  ibanState,
  lastModification,
  maskedIban,
  missingData,
  schemeLabel,
  shiftHoursText,
} from './recordText';

const complete = testEmployee({
  jobTitle: 'Barista',
  hiredAt: '2025-03-01',
  inpsCode: 'INPS1',
});
const fullProfile: EmployeeProfile = {
  ...EMPTY_PROFILE,
  taxCode: 'RSSMRA80A01F205X',
  address: 'Via Roma 1',
  emergencyContactName: 'Anna',
  iban: 'IT60X0542811101000000123456',
  ibanVerifiedAt: '2026-02-01T10:00:00.000Z',
};
const payProfile: PayProfile = {
  scheme: 'fixed',
  monthlyAmountCents: 150000,
  dailyBonusCents: 0,
  payFrequency: 'monthly',
  payDay: 10,
  validFrom: null,
  validTo: null,
  notes: null,
  updatedAt: null,
};
const document: StaffDocument = {
  id: 'd1',
  title: 'Contratto',
  description: null,
  category: 'contract',
  documentDate: '2026-01-01',
  fileSize: 10,
  fileName: 'c.pdf',
  uploadedByName: null,
};

const ALL_MISSING = [
  'Ruolo',
  'Data assunzione',
  'Codice INPS',
  'Codice fiscale',
  'Indirizzo',
  'Contatto emergenza',
  'Profilo retributivo',
  'IBAN verificato',
  'Documenti',
];

describe('missing-data list', () => {
  it.each([
    ['a complete record', complete, fullProfile, payProfile, [document], []],
    [
      'nothing loaded (failed loads count as missing), in the fixed order',
      testEmployee({ jobTitle: '  ', hiredAt: null, inpsCode: null }),
      null,
      null,
      null,
      ALL_MISSING,
    ],
    [
      'a profile of nulls and no documents',
      complete,
      EMPTY_PROFILE,
      payProfile,
      [],
      ['Codice fiscale', 'Indirizzo', 'Contatto emergenza', 'IBAN verificato', 'Documenti'],
    ],
    [
      'an IBAN not verified yet',
      complete,
      { ...fullProfile, ibanVerifiedAt: null },
      payProfile,
      [document],
      ['IBAN verificato'],
    ],
    ['no pay profile', complete, fullProfile, null, [document], ['Profilo retributivo']],
  ] as const)('%s', (_, employee, profile, pay, documents, expected) => {
    expect(missingData(employee, profile, pay, documents)).toEqual(expected);
  });
});

describe('IBAN state', () => {
  it.each([
    [null, 'missing'],
    [{ ...EMPTY_PROFILE, iban: '   ', ibanVerifiedAt: '2026-01-01T00:00:00Z' }, 'missing'],
    [{ ...EMPTY_PROFILE, iban: 'IT60X' }, 'pending'],
    [fullProfile, 'verified'],
  ] as const)('%j is %s', (profile, expected) => {
    expect(ibanState(profile)).toBe(expected);
  });
});

describe('last modification', () => {
  const employee = testEmployee({ updatedAt: '2026-01-10T09:00:00.000Z' });
  const profileAt = (updatedAt: string | null) => ({ ...EMPTY_PROFILE, updatedAt });
  const payAt = (updatedAt: string | null) => ({ ...payProfile, updatedAt });
  it.each([
    [
      'the profile is the latest',
      profileAt('2026-03-01T00:00:00Z'),
      payAt(null),
      '2026-03-01T00:00:00Z',
    ],
    [
      'the pay profile is the latest',
      profileAt('2026-02-01T00:00:00Z'),
      payAt('2026-04-01T08:00:00Z'),
      '2026-04-01T08:00:00Z',
    ],
    [
      'unreadable values are ignored',
      profileAt('ieri'),
      payAt('2025-01-01T00:00:00Z'),
      '2026-01-10T09:00:00.000Z',
    ],
    ['nothing else loaded', null, null, '2026-01-10T09:00:00.000Z'],
  ] as const)('%s', (_, profile, pay, expected) => {
    expect(lastModification(employee, profile, pay)).toBe(expected);
  });

  it('falls back to the employee value when none can be read', () => {
    const unreadable = testEmployee({ updatedAt: 'n/d' });
    expect(lastModification(unreadable, profileAt('x'), payAt(''))).toBe('n/d');
  });
});

describe('masked IBAN', () => {
  it.each([
    ['IT60X0542811101000000123456', 'IT60••••3456'],
    ['ABCD1234WXYZ', 'ABCD••••WXYZ'],
    ['abcd 1234 wxyz', 'ABCD••••WXYZ'],
    ['AB12 CD34', '••••'],
    ['ABCD1234', '••••'],
    ['ABCD12345', 'ABCD••••2345'],
    ['', '••••'],
  ])('%j shows %j', (iban, expected) => {
    expect(maskedIban(iban)).toBe(expected);
  });
});

describe('file size', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1536, '2 KB'],
    [1024 * 1024 - 1, '1024 KB'],
    [1024 * 1024, '1.0 MB'],
    [1.55 * 1024 * 1024, '1.6 MB'],
    [10 * 1024 * 1024, '10.0 MB'],
  ])('%d bytes read %j', (bytes, expected) => {
    expect(fileSizeText(bytes)).toBe(expected);
  });
});

describe('competence month', () => {
  it.each([
    ['2026-03-15', 'Marzo 2026'],
    ['2026-01-01', 'Gennaio 2026'],
    ['2026-03', '2026-03'],
    ['marzo', 'marzo'],
    ['', ''],
  ])('%j reads %j', (period, expected) => {
    expect(competenceMonth(period)).toBe(expected);
  });
});

describe('durations and hours', () => {
  it.each([
    [null, '—'],
    [0, '0h 00m'],
    [5, '0h 05m'],
    [65, '1h 05m'],
    [600, '10h 00m'],
  ])('%j minutes read %j', (minutes, expected) => {
    expect(durationText(minutes)).toBe(expected);
  });

  it.each([
    [480, '8,00 h'],
    [450, '7,50 h'],
    [435, '7,25 h'],
    [null, '—'],
  ])('shift of %j minutes reads %j', (minutes, expected) => {
    expect(shiftHoursText(minutes)).toBe(expected);
  });
});

describe('labels of unknown values', () => {
  it.each([
    [null, 'Manuale'],
    ['daily', 'Bonus giornaliero'],
    ['hourly', 'Manuale'],
    ['constructor', 'Manuale'],
  ])('scheme %j reads %j', (scheme, expected) => {
    expect(schemeLabel(scheme === null ? null : { ...payProfile, scheme })).toBe(expected);
  });

  it.each([
    ['tax', 'Documento fiscale'],
    ['memo', 'memo'],
  ])('category %j reads %j', (category, expected) => {
    expect(categoryLabel(category)).toBe(expected);
  });
});
