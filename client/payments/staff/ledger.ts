export const PAGE_SIZES = [25, 50, 100] as const;

export interface LedgerFilters {
  /** YYYY-MM or empty. */
  period: string;
  type: string;
  employeeId: string;
  search: string;
}

export interface LedgerView extends LedgerFilters {
  page: number;
  pageSize: number;
}

export const EMPTY_FILTERS: LedgerFilters = { period: '', type: '', employeeId: '', search: '' };
export const FIRST_VIEW: LedgerView = { ...EMPTY_FILTERS, page: 1, pageSize: 25 };

export type LedgerChange =
  | { kind: 'filter'; filters: Partial<LedgerFilters> }
  | { kind: 'pageSize'; pageSize: number }
  | { kind: 'page'; page: number }
  | { kind: 'clearFilters' }
  /** Another fiscal year became active. */
  | { kind: 'fiscalYear' }
  /** The server's total arrived: a page past the last one comes down to it. */
  | { kind: 'total'; total: number };

export function pageCount(total: number, pageSize: number): number {
  return Math.max(1, Math.ceil(total / pageSize));
}

/** The ledger's view after a change: filters and page size go back to page 1. */
export function ledgerViewAfter(view: LedgerView, change: LedgerChange): LedgerView {
  switch (change.kind) {
    case 'filter':
      return { ...view, ...change.filters, page: 1 };
    case 'pageSize':
      return { ...view, pageSize: change.pageSize, page: 1 };
    case 'page':
      return { ...view, page: Math.max(1, change.page) };
    case 'clearFilters':
      return { ...view, ...EMPTY_FILTERS, page: 1 };
    case 'fiscalYear':
      return { ...view, period: '', page: 1 };
    case 'total': {
      const pages = pageCount(change.total, view.pageSize);
      return view.page > pages ? { ...view, page: pages } : view;
    }
  }
}

/** "{first}–{last} di {total}", with first 0 when there is nothing. */
export function rangeText(page: number, pageSize: number, total: number): string {
  const first = total === 0 ? 0 : (page - 1) * pageSize + 1;
  const last = Math.min(page * pageSize, total);
  return `${String(first)}–${String(Math.max(first, last))} di ${String(total)}`;
}

/** "1 pagamento", "3 pagamenti". */
export function paymentCountText(total: number): string {
  return total === 1 ? '1 pagamento' : `${String(total)} pagamenti`;
}
