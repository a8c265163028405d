import { expect, test, type Locator, type Page } from '@playwright/test';
import { signInThroughApi } from './support/api';
import { openSignedIn } from './support/app';
import {
  chooseCompany,
  companyIdOf,
  createLocation,
  employeesOf,
  uniqueTag,
} from './support/people';

const COMPANY = 'Bar Centrale';

function card(page: Page, fullName: string): Locator {
  return page.locator('article').filter({ has: page.getByRole('button', { name: fullName }) });
}

/** Scrolls the directory until the card is drawn: long lists draw only the cards near the visible part. */
async function scrollTo(page: Page, target: Locator): Promise<void> {
  await expect(async () => {
    if ((await target.count()) === 0) {
      await page.locator('#main-content').hover({ position: { x: 20, y: 200 } });
      await page.mouse.wheel(0, 4000);
    }
    expect(await target.count()).toBeGreaterThan(0);
  }).toPass({ timeout: 10_000 });
  await target.scrollIntoViewIfNeeded();
}

async function saveEmployee(page: Page): Promise<Record<string, unknown>> {
  const saved = page.waitForRequest(
    (r) => /\/employees(\/[^/]+)?$/.test(r.url()) && ['POST', 'PATCH'].includes(r.method()),
  );
  await page.getByRole('dialog').getByRole('button', { name: 'Salva dipendente' }).click();
  const request = await saved;
  await expect(page.getByRole('dialog')).toBeHidden();
  return request.postDataJSON() as Record<string, unknown>;
}

test('create an employee, edit it with an empty PIN, find it by location, switch Attivi/Tutti', async ({
  page,
  request,
}) => {
  const tag = uniqueTag();
  const owner = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const milano = `Milano ${tag}`;
  await createLocation(request, owner.token, companyId, { code: `ML-${tag}`, name: milano });

  await openSignedIn(page, request, 'owner@mirtel.test', '/staff');
  await chooseCompany(page, COMPANY);
  await expect(page.getByRole('heading', { level: 1, name: 'Staff' })).toBeVisible();

  // Create: a name, code and role with no "mi" in them, assigned to the Milano location.
  await page.getByRole('button', { name: 'Nuovo dipendente' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'Nuovo dipendente' });
  await dialog.getByLabel('Codice dipendente').fill(`T${tag}`);
  await dialog.getByLabel('Nome', { exact: true }).fill('Tobia');
  await dialog.getByLabel('Cognome').fill('Verdi');
  const role = dialog.getByLabel('Ruolo / mansione');
  await expect(role.locator('option')).not.toHaveCount(1);
  const titles = (await role.locator('option').allTextContents()).filter(
    (t) => t !== 'Non impostato' && !t.toLowerCase().includes('mi'),
  );
  await role.selectOption({ label: titles[0] ?? '' });
  await dialog.getByLabel('PIN timbrature').fill('4321');
  await dialog.getByRole('checkbox', { name: `${milano} (ML-${tag})` }).check();
  const created = await saveEmployee(page);
  expect(created).toMatchObject({ employeeCode: `T${tag}`, pin: '4321', status: 'active' });

  const tobia = card(page, 'Tobia Verdi');
  await scrollTo(page, tobia);
  await expect(tobia).toContainText('PIN configurato');
  await expect(tobia).toContainText(milano);

  // Edit with the PIN box left empty: no pin key is sent and the PIN stays set.
  await tobia.getByRole('button', { name: 'Modifica' }).click();
  const editor = page.getByRole('dialog', { name: 'Modifica dipendente' });
  await expect(editor.getByLabel('PIN timbrature')).toHaveAttribute('placeholder', '••••');
  await expect(editor.getByLabel('PIN timbrature')).toHaveValue('');
  await editor.getByLabel('Telefono').fill('+39 051 000');
  const edited = await saveEmployee(page);
  expect(edited).not.toHaveProperty('pin');
  await expect(tobia).toContainText('+39 051 000');
  await expect(tobia).toContainText('PIN configurato');
  const stored = (await employeesOf(request, owner.token, companyId)).find(
    (e) => e.employeeCode === `T${tag}`,
  );
  expect(stored).toMatchObject({ hasPin: true, phone: '+39 051 000' });

  // "mi" finds Tobia only through the location's name.
  const search = page.getByRole('searchbox', { name: 'Cerca dipendente' });
  await search.fill('mi');
  await scrollTo(page, tobia);
  await expect(tobia).toBeVisible();
  await search.fill(`t${tag}`);
  await expect(page.getByText(/^1 di \d+$/)).toBeVisible();

  // Suspended: gone from "Attivi", back in "Tutti" with its badge.
  await tobia.getByRole('button', { name: 'Modifica' }).click();
  await page.getByRole('dialog').getByLabel('Stato').selectOption('suspended');
  await saveEmployee(page);
  await expect(page.getByText('Nessun dipendente trovato')).toBeVisible();
  await expect(page.getByText('Modifica la ricerca.')).toBeVisible();
  const filter = page.getByRole('group', { name: 'Filtro stato dipendenti' });
  await filter.getByRole('button', { name: 'Tutti' }).click();
  await expect(filter.getByRole('button', { name: 'Tutti' })).toHaveAttribute(
    'aria-pressed',
    'true',
  );
  await expect(tobia).toContainText('Sospeso');
  await filter.getByRole('button', { name: 'Attivi' }).click();
  await expect(tobia).toBeHidden();
});

test('a change made in another browser shows in the directory within a second, without reload', async ({
  page,
  request,
  browser,
}) => {
  await openSignedIn(page, request, 'owner@mirtel.test', '/staff');
  await chooseCompany(page, COMPANY);
  await page
    .getByRole('group', { name: 'Filtro stato dipendenti' })
    .getByRole('button', { name: 'Tutti' })
    .click();
  const firstCard = page.locator('article').first();
  await expect(firstCard).toBeVisible();
  const name = (await firstCard.getByRole('button').first().textContent()) ?? '';
  // A mark that a reload of the page would wipe out.
  await page.evaluate(() => {
    (window as unknown as { stillHere: boolean }).stillHere = true;
  });

  const other = await browser.newContext({ baseURL: test.info().project.use.baseURL });
  try {
    const second = await other.newPage();
    await openSignedIn(second, other.request, 'admin@mirtel.test', '/staff');
    await chooseCompany(second, COMPANY);
    await second
      .getByRole('group', { name: 'Filtro stato dipendenti' })
      .getByRole('button', { name: 'Tutti' })
      .click();
    await card(second, name).getByRole('button', { name: 'Modifica' }).click();
    const phone = `+39 02 ${uniqueTag()}`;
    await second.getByRole('dialog').getByLabel('Telefono').fill(phone);
    await second.getByRole('dialog').getByRole('button', { name: 'Salva dipendente' }).click();
    await expect(second.getByRole('dialog')).toBeHidden();

    await expect(card(page, name)).toContainText(phone, { timeout: 1_000 });
    expect(
      await page.evaluate(() => (window as unknown as { stillHere?: boolean }).stillHere),
    ).toBe(true);
  } finally {
    await other.close();
  }
});
