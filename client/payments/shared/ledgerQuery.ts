import { withQuery } from '../../core/api';

export interface LedgerQuery {
  page: number;
  pageSize: number;
  /** YYYY-MM, or empty for every month. */
  period: string;
  /** A payment type, or empty for every type. */
  type: string;
  /** An employee id, or empty for everybody. */
  employeeId: string;
  search: string;
  /** The fiscal year's first and last day, when one is active. */
  from?: string | undefined;
  to?: string | undefined;
}

const orNothing = (value: string | undefined) =>
  value === undefined || value === '' ? undefined : value;

/**
 * The ledger's query in its fixed order: page and size always, then the filters that
 * are set, the trimmed search when not blank, and the fiscal year's bounds.
 */
export function ledgerQueryPath(path: string, query: LedgerQuery): string {
  return withQuery(path, {
    page: query.page,
    pageSize: query.pageSize,
    period: orNothing(query.period),
    type: orNothing(query.type),
    employeeId: orNothing(query.employeeId),
    q: orNothing(query.search.trim()),
    from: orNothing(query.from),
    to: orNothing(query.to),
  });
}
