import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  centsToAmountText,
  dmyToIso,
  formatDate,
  formatDateTime,
  formatMoney,
  formatShortDateTime,
  isoToDmy,
  maskDmy,
  parseDecimalToCents,
  parseOptionalAmount,
  setCurrency,
  toIsoDate,
  withCurrencySymbol,
} from '.';

/** Locale glyphs differ in their spaces; compare with plain spaces. */
const plain = (text: string) => text.replace(/\s/g, ' ');

describe('formatMoney', () => {
  afterEach(() => {
    setCurrency('EUR');
  });

  it.each([
    [undefined, 123456, '1.234,56 €'],
    ['EUR', 123450, '1.234,50 €'],
    ['EUR', 5, '0,05 €'],
    ['EUR', -250, '-2,50 €'],
    ['EUR', 123456789, '1.234.567,89 €'],
    ['usd ', 123456, '1.234,56 USD'],
    ['EURO', 123456, '1.234,56 €'],
    ['€', 100, '1,00 €'],
    [null, 100, '1,00 €'],
  ])('currency %j: %i cents → %s', (currency, cents, expected) => {
    setCurrency(currency);
    expect(plain(formatMoney(cents))).toBe(expected);
  });

  it.each([
    ['EUR', 'Gettone per turno (€)', 'Gettone per turno (€)'],
    ['chf', 'Gettone per turno (€)', 'Gettone per turno (CHF)'],
    ['GBP', 'Importo (€)', 'Importo (£)'],
    ['USD', 'Importo (€)', 'Importo (USD)'],
    ['CHF', 'Note (€) interne', 'Note (€) interne'],
    ['CHF', 'Nome', 'Nome'],
  ])('in %s the label %j reads %j', (currency, label, expected) => {
    setCurrency(currency);
    expect(withCurrencySymbol(label)).toBe(expected);
  });
});

describe('date formatting', () => {
  it.each([
    [formatDate, '2026-01-05', '05 gen 2026'],
    [formatDate, new Date(2026, 11, 31, 23, 59), '31 dic 2026'],
    [formatDateTime, new Date(2026, 0, 5, 9, 7), '05 gen 2026, 09:07'],
    [formatShortDateTime, new Date(2026, 2, 15, 18, 30), '15 mar, 18:30'],
    [formatDate, 'not a date', ''],
    [formatDate, null, ''],
    [formatDateTime, undefined, ''],
  ])('%o(%j) → %j', (formatter, input, expected) => {
    expect(formatter(input)).toBe(expected);
  });

  it('reads a calendar date as local midnight, even west of UTC', async () => {
    vi.stubEnv('TZ', 'America/Los_Angeles');
    vi.resetModules();
    try {
      expect(new Date(2026, 0, 5).getTimezoneOffset()).toBe(480);
      const fresh = await import('./dates');
      expect(fresh.formatDate('2026-01-05')).toBe('05 gen 2026');
      expect(fresh.toIsoDate(new Date(2026, 0, 5, 23, 30))).toBe('2026-01-05');
    } finally {
      vi.unstubAllEnvs();
    }
  });

  it('builds calendar days from local fields', () => {
    expect(toIsoDate(new Date(2026, 1, 3, 0, 0))).toBe('2026-02-03');
  });
});

describe('parseDecimalToCents', () => {
  it.each([
    ['', 0],
    ['0,1', 10],
    ['12,5', 1250],
    ['1,005', 100],
    [' 2,5 ', 250],
    ['2.5', 250],
    ['0,125', 13],
    ['-0,125', -12],
    ['12.345,67', 0],
    ['abc', 0],
    ['Infinity', 0],
  ])('%j → %i', (text, cents) => {
    expect(parseDecimalToCents(text)).toBe(cents);
  });
});

describe('parseOptionalAmount', () => {
  it.each([
    ['', { kind: 'empty', cents: null }],
    ['   ', { kind: 'empty', cents: null }],
    [null, { kind: 'empty', cents: null }],
    ['1500', { kind: 'valid', cents: 150000 }],
    ['1500,00', { kind: 'valid', cents: 150000 }],
    [' 0,1 ', { kind: 'valid', cents: 10 }],
    ['0', { kind: 'valid', cents: 0 }],
    [',5', { kind: 'valid', cents: 50 }],
    ['12.50', { kind: 'valid', cents: 1250 }],
    ['1.5', { kind: 'valid', cents: 150 }],
    ['1.5000', { kind: 'valid', cents: 150 }],
    ['1,500', { kind: 'valid', cents: 150 }],
    ['1.500', { kind: 'invalid', error: 'Importo non valido.' }],
    [' 12.000 ', { kind: 'invalid', error: 'Importo non valido.' }],
    ['-1.250', { kind: 'invalid', error: 'Importo non valido.' }],
    ['1.500,00', { kind: 'invalid', error: 'Importo non valido.' }],
    ['abc', { kind: 'invalid', error: 'Importo non valido.' }],
    ['12 €', { kind: 'invalid', error: 'Importo non valido.' }],
    ['1e3', { kind: 'invalid', error: 'Importo non valido.' }],
  ])('%j → %o', (text, expected) => {
    expect(parseOptionalAmount(text)).toEqual(expected);
  });

  it.each([
    [150000, '1500,00'],
    [5, '0,05'],
    [null, ''],
  ])('fills a field from %j cents as %j, which reads back the same', (cents, text) => {
    expect(centsToAmountText(cents)).toBe(text);
    if (cents !== null) expect(parseOptionalAmount(text)).toEqual({ kind: 'valid', cents });
  });
});

describe('day/month/year dates', () => {
  it.each([
    ['2026-03-05', '05/03/2026'],
    ['2026-3-5', ''],
    ['2026-03-05T10:00:00Z', ''],
    ['', ''],
  ])('isoToDmy(%j) → %j', (iso, text) => {
    expect(isoToDmy(iso)).toBe(text);
  });

  it.each([
    ['05/03/2026', '2026-03-05'],
    [' 29/02/2024 ', '2024-02-29'],
    ['31/02/2026', null],
    ['29/02/2026', null],
    ['29/02/1900', null],
    ['29/02/2000', '2000-02-29'],
    ['31/04/2026', null],
    ['00/01/2026', null],
    ['01/13/2026', null],
    ['5/3/2026', null],
    ['05-03-2026', null],
  ])('dmyToIso(%j) → %j', (text, iso) => {
    expect(dmyToIso(text)).toBe(iso);
  });

  it.each([
    ['0', '0'],
    ['05', '05'],
    ['053', '05/3'],
    ['0503', '05/03'],
    ['05032', '05/03/2'],
    ['05032026', '05/03/2026'],
    ['050320261', '05/03/2026'],
    ['05/03/2026', '05/03/2026'],
    ['ab05c', '05'],
  ])('maskDmy(%j) → %j', (typed, shown) => {
    expect(maskDmy(typed)).toBe(shown);
  });
});
