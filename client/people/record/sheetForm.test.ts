import { describe, expect, it } from 'vitest';
import { EMPTY_PROFILE, type PayProfile } from '../staff';
import {
  bankBody,
  bankFormFrom,
  payFormFrom,
  payProfileBody,
  profileBody,
  sheetFormFrom,
  type PayForm,
  type SheetForm,
} from './sheetForm';

const emptySheet = sheetFormFrom(null);
const sheet = (change: Partial<SheetForm>): SheetForm => ({ ...emptySheet, ...change });

describe('profile to sheet', () => {
  it('shows the rate with two decimals and the shift in hours', () => {
    const form = sheetFormFrom({
      ...EMPTY_PROFILE,
      monthlyRateCents: 250,
      shiftHoursMinutes: 450,
      agreementStartMonth: 3,
      monthlyShifts: 20,
      birthDate: '1990-05-01',
    });
    expect(form).toMatchObject({
      monthlyRate: '2.50',
      shiftHours: '7.5',
      agreementStartMonth: '3',
      monthlyShifts: '20',
      birthDate: '1990-05-01',
      agreementEndYear: '',
      notes: '',
    });
    expect(
      sheetFormFrom({ ...EMPTY_PROFILE, shiftHoursMinutes: 480, monthlyRateCents: 1200 }),
    ).toMatchObject({ shiftHours: '8', monthlyRate: '12.00' });
  });

  it('saving an unchanged sheet sends the same values back', () => {
    const result = profileBody(
      sheetFormFrom({ ...EMPTY_PROFILE, monthlyRateCents: 250, shiftHoursMinutes: 450 }),
    );
    expect(result).toMatchObject({
      ok: true,
      body: { monthlyRateCents: 250, shiftHoursMinutes: 450 },
    });
  });

  it('sends every key, empty ones as null', () => {
    const result = profileBody(emptySheet);
    if (!result.ok) throw new Error('refused');
    expect(Object.keys(result.body).sort()).toHaveLength(30);
    expect(Object.values(result.body).every((value) => value === null)).toBe(true);
  });
});

describe('sheet numbers and amounts', () => {
  it.each([
    ['monthlyRate', '2,5', 'monthlyRateCents', 250],
    ['monthlyRate', ' 1500.00 ', 'monthlyRateCents', 150000],
    ['monthlyRate', '', 'monthlyRateCents', null],
    ['shiftHours', '7,25', 'shiftHoursMinutes', 435],
    ['shiftHours', '8', 'shiftHoursMinutes', 480],
    ['shiftHours', '', 'shiftHoursMinutes', null],
    // No range check: a 13th month or a fractional year goes to the server as typed.
    ['agreementStartMonth', '13', 'agreementStartMonth', 13],
    ['agreementEndYear', '2026,5', 'agreementEndYear', 2026.5],
    ['monthlyShifts', ' 20 ', 'monthlyShifts', 20],
  ] as const)('%s %j sends %s %j', (field, typed, key, expected) => {
    const result = profileBody(sheet({ [field]: typed }));
    expect(result).toMatchObject({ ok: true, body: { [key]: expected } });
  });

  it.each([
    ['monthlyRate', '1.500,00', 'Importo non valido.'],
    ['monthlyRate', 'abc', 'Importo non valido.'],
    ['monthlyRate', '1.500', 'Importo non valido.'],
    ['shiftHours', '8h', 'Valore non valido.'],
    ['agreementStartMonth', 'marzo', 'Valore non valido.'],
    ['agreementStartYear', '2.026,00', 'Valore non valido.'],
    ['monthlyShifts', '1e3', 'Valore non valido.'],
  ] as const)('%s %j is refused with %j and nothing is sent', (field, typed, message) => {
    expect(profileBody(sheet({ [field]: typed }))).toEqual({
      ok: false,
      errors: { [field]: message },
    });
  });

  it('trims texts, keeps inner spaces, sends empty texts and dates as null', () => {
    const result = profileBody(
      sheet({ iban: ' IT60 X054 ', taxCode: '  ', birthPlace: ' Roma ', extensionTo: '' }),
    );
    expect(result).toMatchObject({
      ok: true,
      body: { iban: 'IT60 X054', taxCode: null, birthPlace: 'Roma', extensionTo: null },
    });
  });
});

const payProfile: PayProfile = {
  scheme: 'mixed',
  monthlyAmountCents: 150000,
  dailyBonusCents: 0,
  payFrequency: 'weekly',
  payDay: 15,
  validFrom: '2026-01-01',
  validTo: null,
  notes: 'Nota',
  updatedAt: null,
};
const emptyPay = payFormFrom(null);
const pay = (change: Partial<PayForm>): PayForm => ({ ...emptyPay, ...change });

describe('pay scheme', () => {
  it('opens with the defaults, or the profile with a zero bonus left empty', () => {
    expect(emptyPay).toEqual({
      scheme: 'manual',
      monthlyAmount: '',
      dailyBonus: '',
      frequency: 'monthly',
      payDay: '',
      validFrom: '',
      validTo: '',
      notes: '',
    });
    expect(payFormFrom(payProfile)).toEqual({
      scheme: 'mixed',
      monthlyAmount: '1500.00',
      dailyBonus: '',
      frequency: 'weekly',
      payDay: '15',
      validFrom: '2026-01-01',
      validTo: '',
      notes: 'Nota',
    });
  });

  it.each([
    [{}, { monthlyAmountCents: 0, dailyBonusCents: 0, payDay: null }],
    [
      { monthlyAmount: '1500,5', dailyBonus: '12.00' },
      { monthlyAmountCents: 150050, dailyBonusCents: 1200 },
    ],
    // The range 1–31 is only a hint.
    [{ payDay: '40' }, { payDay: 40 }],
    [{ notes: '  ' }, { notes: null }],
  ])('%j sends %j', (change, expected) => {
    expect(payProfileBody(pay(change))).toMatchObject({ ok: true, body: expected });
  });

  it.each([
    ['monthlyAmount', '1.500,00', 'Importo non valido.'],
    ['dailyBonus', 'abc', 'Importo non valido.'],
    ['payDay', 'abc', 'Valore non valido.'],
  ] as const)('%s %j is refused with %j', (field, typed, message) => {
    expect(payProfileBody(pay({ [field]: typed }))).toEqual({
      ok: false,
      errors: { [field]: message },
    });
  });
});

describe('bank form', () => {
  it.each([
    [null, { addressLine1: '', country: 'IT' }],
    [
      { ...EMPTY_PROFILE, address: 'Via Roma 1', bankCountry: '' },
      { addressLine1: 'Via Roma 1', country: 'IT' },
    ],
    [
      {
        ...EMPTY_PROFILE,
        address: 'Via Roma 1',
        bankAddressLine1: 'Via Banca 2',
        bankCountry: 'DE',
      },
      { addressLine1: 'Via Banca 2', country: 'DE' },
    ],
  ])('prefill from %j', (profile, expected) => {
    expect(bankFormFrom(profile)).toMatchObject(expected);
  });

  it('sends the values as typed, empty optional ones as null', () => {
    expect(
      bankBody({
        iban: ' IT60 X ',
        bic: '',
        addressLine1: ' Via Roma 1',
        addressLine2: '',
        city: 'Roma ',
        postalCode: '00100',
        country: 'IT',
      }),
    ).toEqual({
      iban: ' IT60 X ',
      bic: null,
      addressLine1: ' Via Roma 1',
      addressLine2: null,
      city: 'Roma ',
      postalCode: '00100',
      country: 'IT',
      verify: true,
    });
  });
});
