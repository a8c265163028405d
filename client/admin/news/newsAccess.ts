import type { Company } from '../../core/workspace';
import type { NewsItem } from './types';

/** Owners, administrators and managers write news; the server decides. */
export function canWriteNews(company: Company | null): boolean {
  const role = company?.membershipRole;
  return role === 'owner' || role === 'admin' || role === 'manager';
}

/**
 * An item of another company is only read here: items for all companies are written by the
 * platform owner, so in any other company they are read-only.
 */
export function isOwnNews(item: Pick<NewsItem, 'companyId'>, company: Company | null): boolean {
  if (company === null) return false;
  return item.companyId === null ? company.isPlatformOwner : item.companyId === company.id;
}
