import { describe, expect, it } from 'vitest';
import type { FiscalYear } from '../../core/workspace';
import { staffRequestDetailAnswer, staffRequestsAnswer } from './readers';
import {
  detailStatusView,
  listStatusView,
  newestFirst,
  overtimeText,
  requestsPath,
  requestTypeLabel,
  reviewBody,
  senderLabel,
  type StatusFilter,
} from './requests';
import type { StaffRequest } from './types';

const YEAR: FiscalYear = {
  id: '2026',
  label: '2026',
  start: '2026-01-01',
  end: '2026-12-31',
  status: 'open',
};

describe('requestsPath', () => {
  it.each<[StatusFilter, FiscalYear | null, string]>([
    [
      'pending',
      YEAR,
      '/companies/c%201/staff-requests?status=pending&from=2026-01-01&to=2026-12-31',
    ],
    ['all', YEAR, '/companies/c%201/staff-requests?from=2026-01-01&to=2026-12-31'],
    ['rejected', null, '/companies/c%201/staff-requests?status=rejected'],
    ['all', null, '/companies/c%201/staff-requests'],
  ])('%s in %j reads %s', (filter, year, path) => {
    expect(requestsPath('c 1', filter, year)).toBe(path);
  });
});

function request(id: string, createdAt: string): StaffRequest {
  return {
    id,
    employeeName: 'Giulia Bianchi',
    employeeCode: 'BC-001',
    requestType: 'vacation',
    status: 'pending',
    reason: '',
    startDate: null,
    endDate: null,
    amountCents: null,
    overtimeMinutes: null,
    messageCount: 0,
    createdAt,
    reviewNote: null,
    reviewedByName: null,
    reviewedAt: null,
  };
}

describe('newestFirst', () => {
  it.each([
    [
      'newest first',
      [
        ['a', '2026-03-01T08:00:00.000Z'],
        ['b', '2026-03-02T08:00:00.000Z'],
        ['c', '2026-02-28T23:59:59.999Z'],
      ],
      ['b', 'a', 'c'],
    ],
    [
      'the server’s order among equal times',
      [
        ['z', '2026-03-01T08:00:00.000Z'],
        ['a', '2026-03-01T08:00:00.000Z'],
        ['m', '2026-03-01T09:00:00.000Z'],
        ['b', '2026-03-01T08:00:00.000Z'],
      ],
      ['m', 'z', 'a', 'b'],
    ],
    [
      'unreadable times last, in the server’s order',
      [
        ['x', ''],
        ['a', '2026-03-01T08:00:00.000Z'],
        ['y', 'yesterday'],
      ],
      ['a', 'x', 'y'],
    ],
  ])('%s', (_case, rows, order) => {
    const sorted = newestFirst(rows.map(([id = '', at = '']) => request(id, at)));
    expect(sorted.map((r) => r.id)).toEqual(order);
  });
});

describe('overtimeText', () => {
  it.each([
    [45, '+45m'],
    [125, '+2h 05m'],
    [60, '+1h 00m'],
    [600, '+10h 00m'],
    [0, null],
    [null, null],
  ])('%s minutes read %s', (minutes, text) => {
    expect(overtimeText(minutes)).toBe(text);
  });
});

describe('reviewBody', () => {
  it.each([
    ['', null],
    ['   ', null],
    [' \n\t ', null],
    ['  Ok, buone ferie  ', 'Ok, buone ferie'],
  ])('the note %j is sent as %j', (note, sent) => {
    expect(reviewBody('approved', note)).toEqual({ status: 'approved', note: sent });
  });
});

describe('labels', () => {
  it.each([
    ['pending', 'In attesa', 'warning', 'In attesa', 'warning'],
    ['approved', 'Approvata', 'success', 'Approvata', 'success'],
    ['rejected', 'Rifiutata', 'danger', 'Rifiutata', 'danger'],
    ['cancelled', 'Annullata', 'neutral', 'Annullata', 'neutral'],
    ['escalated', 'In attesa', 'warning', 'escalated', 'neutral'],
  ])('status %s: list %s (%s), detail %s (%s)', (status, list, listVariant, detail, variant) => {
    expect(listStatusView(status)).toEqual({ label: list, variant: listVariant });
    expect(detailStatusView(status)).toEqual({ label: detail, variant });
  });

  it.each([
    ['illness', 'Malattia'],
    ['vacation', 'Ferie'],
    ['advance', 'Acconto'],
    ['overtime', 'Ore extra'],
    ['other', 'Altro'],
    ['sabbatical', 'sabbatical'],
  ])('kind %s reads %s', (type, label) => {
    expect(requestTypeLabel(type)).toBe(label);
  });

  it.each([
    [{ senderRole: 'admin', senderName: 'Marco' }, 'Marco'],
    [{ senderRole: 'admin', senderName: null }, 'Azienda'],
    [{ senderRole: 'employee', senderName: null }, 'Dipendente'],
    [{ senderRole: 'bot', senderName: '  ' }, 'Dipendente'],
  ])('a message from %j is signed %s', (message, label) => {
    expect(senderLabel(message)).toBe(label);
  });
});

describe('answers', () => {
  it('keep what they can of odd records and refuse a detail without a request', () => {
    const [odd] = staffRequestsAnswer([
      { id: 'r1', status: 7, amountCents: '12', overtimeMinutes: 45.9, reviewNote: 3 },
      { status: 'pending' },
    ]);
    expect(odd).toMatchObject({
      id: 'r1',
      status: '',
      amountCents: null,
      overtimeMinutes: 45,
      reviewNote: null,
      messageCount: 0,
    });
    expect(() => staffRequestsAnswer({ items: [] })).toThrow('Risposta del server non valida.');
    expect(() => staffRequestDetailAnswer({ messages: [] })).toThrow(
      'Risposta del server non valida.',
    );
    expect(
      staffRequestDetailAnswer({
        request: { id: 'r1' },
        messages: [{ id: 'm1', senderRole: 'admin', senderName: null, body: 'Ok' }, 'x'],
      }).messages,
    ).toEqual([{ id: 'm1', senderRole: 'admin', senderName: null, createdAt: '', body: 'Ok' }]);
  });
});
