import { describe, expect, it } from 'vitest';
import { ledgerQueryPath, type LedgerQuery } from '../shared';
import {
  FIRST_VIEW,
  ledgerViewAfter,
  pageCount,
  paymentCountText,
  rangeText,
  type LedgerView,
} from './ledger';

const base: LedgerQuery = {
  page: 1,
  pageSize: 25,
  period: '',
  type: '',
  employeeId: '',
  search: '',
};

describe('ledger query', () => {
  it.each([
    ['nothing set', {}, 'page=1&pageSize=25'],
    [
      'every filter, in the fixed order',
      {
        to: '2026-12-31',
        search: ' Rossi ',
        employeeId: 'e 1',
        type: 'bonus',
        period: '2026-03',
        from: '2026-01-01',
      },
      'page=1&pageSize=25&period=2026-03&type=bonus&employeeId=e%201&q=Rossi&from=2026-01-01&to=2026-12-31',
    ],
    ['a blank search is not sent', { search: '   ' }, 'page=1&pageSize=25'],
    ['a search with query characters', { search: 'a&b=c' }, 'page=1&pageSize=25&q=a%26b%3Dc'],
    ['no fiscal year', { page: 3, pageSize: 100, from: undefined }, 'page=3&pageSize=100'],
  ])('%s', (_name, change: Partial<LedgerQuery>, query) => {
    expect(ledgerQueryPath('/l', { ...base, ...change })).toBe(`/l?${query}`);
  });
});

describe('paging', () => {
  const on3: LedgerView = {
    ...FIRST_VIEW,
    period: '2026-02',
    type: 'bonus',
    search: 'x',
    page: 3,
    pageSize: 50,
  };

  it.each([
    [
      'a filter',
      { kind: 'filter', filters: { type: 'salary' } },
      { ...on3, type: 'salary', page: 1 },
    ],
    ['the search', { kind: 'filter', filters: { search: 'y' } }, { ...on3, search: 'y', page: 1 }],
    ['rows per page', { kind: 'pageSize', pageSize: 100 }, { ...on3, pageSize: 100, page: 1 }],
    [
      '"Azzera filtri" keeps the rows per page',
      { kind: 'clearFilters' },
      { ...FIRST_VIEW, pageSize: 50 },
    ],
    [
      'another fiscal year clears the month',
      { kind: 'fiscalYear' },
      { ...on3, period: '', page: 1 },
    ],
    ['a total that still reaches page 3', { kind: 'total', total: 101 }, on3],
    ['a total of 2 pages brings page 3 down', { kind: 'total', total: 100 }, { ...on3, page: 2 }],
    ['no entries at all', { kind: 'total', total: 0 }, { ...on3, page: 1 }],
    ['the next page', { kind: 'page', page: 4 }, { ...on3, page: 4 }],
  ] as const)('%s', (_name, change, after) => {
    expect(ledgerViewAfter(on3, change)).toEqual(after);
  });

  it.each([
    [1, 25, 0, '0–0 di 0', 1],
    [1, 25, 1, '1–1 di 1', 1],
    [2, 25, 60, '26–50 di 60', 3],
    [3, 25, 60, '51–60 di 60', 3],
    [1, 100, 100, '1–100 di 100', 1],
  ])('page %d of %d rows with %d entries: %s, %d pages', (page, size, total, text, pages) => {
    expect(rangeText(page, size, total)).toBe(text);
    expect(pageCount(total, size)).toBe(pages);
  });

  it.each([
    [0, '0 pagamenti'],
    [1, '1 pagamento'],
    [2, '2 pagamenti'],
  ])('%d → %s', (total, text) => {
    expect(paymentCountText(total)).toBe(text);
  });
});
