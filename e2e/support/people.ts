import { expect, type APIRequestContext, type Page } from '@playwright/test';
import { companiesOf } from './api';

/** Authorisation header of an API session token. */
export function bearer(token: string): Record<string, string> {
  return { Authorization: `Bearer ${token}` };
}

/** The id of the demo company with this name. */
export async function companyIdOf(
  request: APIRequestContext,
  token: string,
  name: string,
): Promise<string> {
  const company = (await companiesOf(request, token)).find((c) => c.name === name);
  if (!company) throw new Error(`the demo data has no company "${name}"`);
  return company.id;
}

/** Creates a location through the API, as another administrator would. */
export async function createLocation(
  request: APIRequestContext,
  token: string,
  companyId: string,
  fields: { code: string; name: string; city?: string },
): Promise<string> {
  const response = await request.post(
    `/api/v1/companies/${encodeURIComponent(companyId)}/locations`,
    {
      headers: bearer(token),
      data: {
        code: fields.code,
        name: fields.name,
        kind: 'store',
        address: null,
        city: fields.city ?? null,
        postalCode: null,
        province: null,
        timezone: 'Europe/Rome',
        businessDayCutoff: null,
        workStartTime: '',
        workEndTime: '',
        gettoneCents: 0,
        isActive: true,
      },
    },
  );
  expect(response.ok(), `creating a location answered ${String(response.status())}`).toBe(true);
  const body = (await response.json()) as { id?: string } | null;
  if (body?.id) return body.id;
  // The creation answer is open: find the new location by its code.
  const list = await request.get(`/api/v1/companies/${encodeURIComponent(companyId)}/locations`, {
    headers: bearer(token),
  });
  const created = ((await list.json()) as { id: string; code: string }[]).find(
    (l) => l.code === fields.code,
  );
  if (!created) throw new Error(`location ${fields.code} not found after creation`);
  return created.id;
}

export interface EmployeeRow {
  id: string;
  employeeCode: string;
  phone: string | null;
  hasPin: boolean;
  status: string;
}

export async function employeesOf(
  request: APIRequestContext,
  token: string,
  companyId: string,
): Promise<EmployeeRow[]> {
  const response = await request.get(
    `/api/v1/companies/${encodeURIComponent(companyId)}/employees`,
    { headers: bearer(token) },
  );
  expect(response.ok()).toBe(true);
  return (await response.json()) as EmployeeRow[];
}

/** Makes `name` the active company through the top bar and waits for the screen to follow. */
export async function chooseCompany(page: Page, name: string): Promise<void> {
  const picker = page.getByRole('combobox', { name: 'Società attiva' });
  const current = await picker.locator('option:checked').textContent();
  if (current?.trim() !== name) await picker.selectOption({ label: name });
  await expect(page.locator('.sidebar__company-name')).toHaveText(name);
}

/** A short text unique to one test run, to keep codes and names apart between tests. */
export function uniqueTag(): string {
  // Digits only: a tag must never add letters that a search could match.
  return String(Date.now()).slice(-7);
}
