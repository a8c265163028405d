import { expect, test, type Page } from '@playwright/test';
import { signInThroughApi } from './support/api';
import { openSignedIn } from './support/app';
import { expectNoSeriousAxeFindings } from './support/axe';
import { chooseCompany, companyIdOf, createEmployee, uniqueTag } from './support/people';

const COMPANY = 'Bar Centrale';
const OWNER = 'owner@mirtel.test';

/** A fresh employee of the demo company, so that no other test's changes meet this one. */
async function freshEmployee(request: Parameters<typeof signInThroughApi>[0], lastName: string) {
  const tag = uniqueTag();
  const owner = await signInThroughApi(request, OWNER);
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const id = await createEmployee(request, owner.token, companyId, {
    employeeCode: `R${tag}`,
    firstName: 'Rita',
    lastName: `${lastName} ${tag}`,
  });
  return { id, tag, companyId, owner, fullName: `Rita ${lastName} ${tag}` };
}

async function openRecord(page: Page, request: Parameters<typeof signInThroughApi>[0], id: string) {
  await openSignedIn(page, request, OWNER, `/staff/${encodeURIComponent(id)}`);
  await chooseCompany(page, COMPANY);
}

const section = (page: Page, title: string) =>
  page.locator('.ui-section').filter({ has: page.getByRole('heading', { name: title }) });

test('opens a record from the directory, suspends and reactivates it without confirmation', async ({
  page,
  request,
}) => {
  const employee = await freshEmployee(request, 'Scheda');
  await openSignedIn(page, request, OWNER, '/staff');
  await chooseCompany(page, COMPANY);
  await page.getByRole('searchbox').fill(employee.tag);
  await page.getByRole('button', { name: employee.fullName }).click();
  await expect(page).toHaveURL(new RegExp(`/staff/${employee.id}$`));
  await expect(page.getByRole('heading', { level: 1, name: employee.fullName })).toBeVisible();
  await expect(page.getByText(`Barista · R${employee.tag} · ${COMPANY}`)).toBeVisible();

  const badges = page.locator('.record-badges');
  await badges.getByRole('button', { name: 'Sospendi dipendente' }).click();
  await expect(badges.getByText('Sospeso', { exact: true })).toBeVisible();
  await badges.getByRole('button', { name: 'Riattiva dipendente' }).click();
  await expect(badges.getByText('Attivo', { exact: true })).toBeVisible();
  await expect(badges.getByRole('button', { name: 'Sospendi dipendente' })).toBeEnabled();
});

test('creates an app account with the proposed password, which then signs in', async ({
  page,
  request,
}) => {
  const employee = await freshEmployee(request, 'Accesso');
  await openRecord(page, request, employee.id);
  await section(page, 'Scheda e accessi').getByRole('button', { name: 'Gestisci' }).click();
  const dialog = page.getByRole('dialog', { name: 'Accessi del dipendente' });
  const proposal = dialog.getByText(/^Password generata: /);
  await expect(proposal).toBeVisible();
  const password = /: (\S{8})$/.exec((await proposal.textContent()) ?? '')?.[1] ?? '';
  expect(password).toMatch(/^[a-hjkmnp-zA-HJKMNP-Z2-9]{8}$/);
  await expect(dialog.getByLabel('Password')).toHaveValue(password);

  const email = `rita.${employee.tag}@example.test`;
  await dialog.getByLabel('Email account').fill(email);
  await dialog.getByRole('button', { name: 'Salva accessi' }).click();
  await expect(dialog).toBeHidden();
  await expect(section(page, 'Scheda e accessi')).toContainText(email);

  const session = await signInThroughApi(request, email, password);
  expect(session.user.email).toBe(email);
});

test('the record and its dialogs pass the accessibility check', async ({ page, request }) => {
  const employee = await freshEmployee(request, 'Accessibile');
  await openRecord(page, request, employee.id);
  await expect(page.getByRole('heading', { level: 1, name: employee.fullName })).toBeVisible();
  await expect(section(page, 'Documenti').locator('[aria-busy="true"]')).toHaveCount(0);
  await expectNoSeriousAxeFindings(page);
  await section(page, 'Scheda e accessi').getByRole('button', { name: 'Gestisci' }).click();
  await expect(page.getByRole('dialog').getByLabel('Email account')).toBeVisible();
  await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });
});
