import { ALL_FISCAL_YEARS, type Company, type FiscalYear, type Store } from './types';
import { isRecord } from '../data';

/** The previous (closed) and the current (open) calendar year, by the given clock. */
export function fiscalYearsAt(now: Date): FiscalYear[] {
  const current = now.getFullYear();
  return [current - 1, current].map((year) => ({
    id: String(year),
    label: String(year),
    start: `${String(year)}-01-01`,
    end: `${String(year)}-12-31`,
    status: year === current ? 'open' : 'closed',
  }));
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

/** Maps one element of the companies answer; anything without an id is left out. */
export function mapCompany(raw: unknown, now: Date): Company | null {
  if (!isRecord(raw)) return null;
  const id = typeof raw.id === 'number' ? String(raw.id) : text(raw.id);
  if (id === '') return null;
  return {
    id,
    slug: text(raw.slug),
    name: text(raw.name) || id,
    legalName: text(raw.legalName),
    vat: text(raw.vatNumber),
    taxCode: text(raw.taxCode),
    city: text(raw.city),
    currency: text(raw.currency),
    locale: text(raw.locale),
    timezone: text(raw.timezone),
    status: text(raw.status),
    isActive: raw.isActive === true,
    isPlatformOwner: raw.isPlatformOwner === true,
    membershipRole: typeof raw.membershipRole === 'string' ? raw.membershipRole : null,
    fiscalYears: fiscalYearsAt(now),
  };
}

export function mapCompanies(body: unknown, now: Date): Company[] {
  if (!Array.isArray(body)) return [];
  return body.map((raw) => mapCompany(raw, now)).filter((c): c is Company => c !== null);
}

/** The locations answer, keeping only elements that carry an id. */
export function mapStores(body: unknown): Store[] {
  if (!Array.isArray(body)) return [];
  return body.filter(isRecord).flatMap((raw) => {
    const id = typeof raw.id === 'number' ? String(raw.id) : text(raw.id);
    if (id === '') return [];
    return [{ ...raw, id, name: text(raw.name) || id, isActive: raw.isActive === true }];
  });
}

/** Keeps the current company when the user still belongs to it, else the first one, else none. */
export function pickCompanyId(companies: readonly Company[], current: string): string {
  if (companies.some((c) => c.id === current)) return current;
  return companies[0]?.id ?? '';
}

/** The active location must be an active one: keep the current if it is, else the first active. */
export function pickStoreId(stores: readonly Store[], current: string | null): string | null {
  const active = stores.filter((s) => s.isActive);
  if (current !== null && active.some((s) => s.id === current)) return current;
  return active[0]?.id ?? null;
}

/** A stored fiscal year is kept when it is "all" or one of the company's; else the open year. */
export function pickFiscalYearId(years: readonly FiscalYear[], stored: string | null): string {
  if (stored === ALL_FISCAL_YEARS) return stored;
  if (stored !== null && years.some((y) => y.id === stored)) return stored;
  return (years.find((y) => y.status === 'open') ?? years[0])?.id ?? ALL_FISCAL_YEARS;
}

export function isCompanyAdmin(role: string | null | undefined): boolean {
  return role === 'owner' || role === 'admin';
}
