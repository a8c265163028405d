import type { APIRequestContext } from '@playwright/test';
import { apiOf } from './api';

export interface ActivityInput {
  companyId: string;
  title: string;
  dueDate: string;
  priority: 'high' | 'medium' | 'low';
  assignee?: string | null;
}

/** Creates an activity through the API, as another member would; answers its id. */
export async function createActivity(
  request: APIRequestContext,
  token: string,
  input: ActivityInput,
): Promise<string> {
  const created = await apiOf(request).succeed<{ id: string }>('POST', '/activities', {
    token,
    json: { assignee: null, ...input },
  });
  return created.id;
}

/** The local calendar day as YYYY-MM-DD, `days` from today. */
export function localDay(days = 0): string {
  const date = new Date();
  date.setDate(date.getDate() + days);
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${String(date.getFullYear())}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}
