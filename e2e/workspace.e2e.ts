import { expect, test, type APIRequestContext } from '@playwright/test';
import { companiesOf } from './support/api';
import { openSignedIn, stored } from './support/app';

interface LocationRow {
  id: string;
  name: string;
  isActive: boolean;
}

async function activeLocations(
  request: APIRequestContext,
  token: string,
  companyId: string,
): Promise<LocationRow[]> {
  const response = await request.get(`/api/v1/companies/${companyId}/locations`, {
    headers: { Authorization: `Bearer ${token}` },
  });
  return ((await response.json()) as LocationRow[]).filter((l) => l.isActive);
}

const previousYear = String(new Date().getFullYear() - 1);
const currentYear = String(new Date().getFullYear());

test('a reload keeps the company, the location and the fiscal year', async ({ page, request }) => {
  const session = await openSignedIn(page, request, 'owner@mirtel.test');
  const [first, second] = await companiesOf(request, session.token);
  if (!first || !second) throw new Error('the demo owner needs two companies');
  const companyPicker = page.getByRole('combobox', { name: 'Società attiva' });
  const yearPicker = page.getByRole('combobox', { name: 'Esercizio attivo' });
  await expect(companyPicker).toHaveValue(first.id);
  await expect(yearPicker).toHaveValue(currentYear);

  await companyPicker.selectOption({ label: second.name });
  await yearPicker.selectOption(previousYear);
  const locations = await activeLocations(request, session.token, second.id);
  await expect.poll(() => stored(page, 'mirtel.activeStoreId')).toBe(locations[0]?.id);
  // Another active location of that company, as a screen's location picker would choose it.
  const chosen = locations.at(-1)?.id ?? '';
  await page.evaluate((id) => {
    localStorage.setItem('mirtel.activeStoreId', id);
  }, chosen);

  await page.reload();
  await expect(companyPicker).toHaveValue(second.id);
  await expect(yearPicker).toHaveValue(previousYear);
  await expect(page.locator('.sidebar__company-name')).toHaveText(second.name);
  expect(await stored(page, 'mirtel.activeStoreId')).toBe(chosen);
  expect(await stored(page, `mirtel.activeFiscalYearId.${second.id}`)).toBe(previousYear);
});

test('switching company re-scopes the frame', async ({ page, request }) => {
  const session = await openSignedIn(page, request, 'owner@mirtel.test');
  const companies = await companiesOf(request, session.token);
  const target = companies[2];
  if (!target) throw new Error('the demo owner needs three companies');

  const bellReload = page.waitForRequest(
    (r) => r.method() === 'GET' && r.url().endsWith(`/api/v1/companies/${target.id}/notifications`),
  );
  const locationsLoad = page.waitForRequest((r) =>
    r.url().endsWith(`/api/v1/companies/${target.id}/locations`),
  );
  await page.getByRole('combobox', { name: 'Società attiva' }).selectOption({ label: target.name });
  await bellReload;
  await locationsLoad;
  await expect(page.locator('.sidebar__company-name')).toHaveText(target.name);
  await expect(page.getByRole('combobox', { name: 'Esercizio attivo' })).toHaveValue(currentYear);
  const locations = await activeLocations(request, session.token, target.id);
  await expect.poll(() => stored(page, 'mirtel.activeStoreId')).toBe(locations[0]?.id ?? null);
  expect(await stored(page, 'mirtel.activeCompanyId')).toBe(target.id);
});
