import { expect, type APIRequestContext, type Page } from '@playwright/test';
import { apiOf, companiesOf } from './api';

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
  const api = apiOf(request);
  const path = `/companies/${encodeURIComponent(companyId)}/locations`;
  const body = await api.succeed<{ id?: string } | null>('POST', path, {
    token,
    json: {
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
  });
  if (body?.id) return body.id;
  // The creation answer is open: find the new location by its code.
  const created = (await api.read<{ id: string; code: string }[]>(path, token)).find(
    (l) => l.code === fields.code,
  );
  if (!created) throw new Error(`location ${fields.code} not found after creation`);
  return created.id;
}

export interface EmployeeRow {
  id: string;
  employeeCode: string;
  firstName: string;
  lastName: string;
  phone: string | null;
  hasPin: boolean;
  status: string;
}

export function employeesOf(
  request: APIRequestContext,
  token: string,
  companyId: string,
): Promise<EmployeeRow[]> {
  return apiOf(request).read<EmployeeRow[]>(
    `/companies/${encodeURIComponent(companyId)}/employees`,
    token,
  );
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

/** Creates an active employee through the API, as another administrator would; answers its id. */
export async function createEmployee(
  request: APIRequestContext,
  token: string,
  companyId: string,
  fields: { employeeCode: string; firstName: string; lastName: string; status?: string },
): Promise<string> {
  const created = await apiOf(request).succeed<{ id: string }>(
    'POST',
    `/companies/${encodeURIComponent(companyId)}/employees`,
    {
      token,
      json: { jobTitle: 'Barista', status: 'active', storeIds: [], ...fields },
    },
  );
  return created.id;
}
