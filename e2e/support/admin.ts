import type { APIRequestContext } from '@playwright/test';
import type { NewsItem } from '../../client/admin/news/types';
import { apiOf } from './api';

/** A company's news list as the server answers it. */
export function newsOf(
  request: APIRequestContext,
  token: string,
  companyId: string,
): Promise<NewsItem[]> {
  return apiOf(request).read<NewsItem[]>(`/companies/${encodeURIComponent(companyId)}/news`, token);
}
