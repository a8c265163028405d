import { describe, expect, it } from 'vitest';
import {
  batchStatusView,
  extraKindLabel,
  historyRows,
  pageCount,
  paymentTypeLabel,
  rangeText,
} from './history';
import { paymentHistoryAnswer } from './readers';

describe('pager', () => {
  it.each([
    // rows, size, page → range text, page count
    [11, 10, 2, '11–11 di 11', 2],
    [11, 20, 1, '1–11 di 11', 1],
    [0, 10, 1, '0–0 di 0', 1],
    [10, 10, 1, '1–10 di 10', 1],
    [50, 5, 3, '11–15 di 50', 10],
  ])('%d rows at %d, page %d: %j of %d pages', (rows, size, page, text, pages) => {
    expect(rangeText(page, size, rows)).toBe(text);
    expect(pageCount(rows, size)).toBe(pages);
  });
});

describe('history rows and labels', () => {
  it('lists every payroll entry before every extra, each in server order', () => {
    const history = paymentHistoryAnswer({
      payroll: [{ period: '2026-02-01' }, { period: '2026-01-01' }],
      extras: [{ kind: 'bonus', itemDate: '2026-03-01' }],
      totals: { paidCents: 100, pendingCents: 0 },
    });
    expect(historyRows(history).map((row) => row.kind)).toEqual(['payroll', 'payroll', 'extra']);
    expect(historyRows(history)[0]).toMatchObject({ entry: { period: '2026-02-01' } });
  });

  it('reads a history without lists or totals as empty, and refuses anything but a record', () => {
    expect(paymentHistoryAnswer({})).toEqual({
      payroll: [],
      extras: [],
      totals: { paidCents: 0, pendingCents: 0 },
    });
    expect(() => paymentHistoryAnswer([])).toThrow('Risposta del server non valida.');
  });

  it.each([
    [paymentTypeLabel, 'salary', 'Stipendio'],
    [paymentTypeLabel, 'reimbursement', 'Rimborso spese'],
    // A bank payment of a bonus or gettone is a payroll line too.
    [paymentTypeLabel, 'gettone', 'Gettone'],
    [paymentTypeLabel, 'bonus_extra', 'bonus_extra'],
    [extraKindLabel, 'fixed', 'Mensilità'],
    [extraKindLabel, 'toString', 'toString'],
  ])('%o(%j) reads %j', (label, value, expected) => {
    expect(label(value)).toBe(expected);
  });

  it.each([
    ['paid', 'Pagato', 'success'],
    ['awaiting_bank_action', 'In attesa Revolut', 'warning'],
    ['unknown', 'Da verificare', 'danger'],
    ['on_hold', 'on_hold', 'neutral'],
    ['__proto__', '__proto__', 'neutral'],
  ])('status %j shows %j (%s)', (status, label, variant) => {
    expect(batchStatusView(status)).toEqual({ label, variant });
  });
});
