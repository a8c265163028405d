/** The fiscal-year id meaning "no fiscal-year filter". */
export const ALL_FISCAL_YEARS = 'all';

export interface FiscalYear {
  id: string;
  label: string;
  /** YYYY-01-01 */
  start: string;
  /** YYYY-12-31 */
  end: string;
  status: 'open' | 'closed';
}

/** The signed-in user's role in a company: "owner", "admin", "manager" or anything else. */
export type MembershipRole = string | null;

export interface Company {
  id: string;
  slug: string;
  name: string;
  legalName: string;
  vat: string;
  taxCode: string;
  city: string;
  currency: string;
  locale: string;
  timezone: string;
  status: string;
  isActive: boolean;
  isPlatformOwner: boolean;
  membershipRole: MembershipRole;
  fiscalYears: FiscalYear[];
}

/** A location of the active company, as the workspace needs it (the full record belongs to the locations screens). */
export interface Store {
  id: string;
  name: string;
  isActive: boolean;
  [field: string]: unknown;
}

export type Density = 'comfortable' | 'compact';
