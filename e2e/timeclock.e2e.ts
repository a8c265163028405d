import { expect, test } from '@playwright/test';
import { openSignedIn } from './support/app';
import { chooseCompany, companyIdOf, uniqueTag } from './support/people';
import { clockEmployee, kioskPunch, localDateTime, locationIdOf } from './support/timeclock';

const COMPANY = 'Bar Centrale';
const PIAZZA = 'Bar Centrale Piazza Maggiore';

test('a manual in and out waits for approval, and "Approva" approves it', async ({
  page,
  request,
}) => {
  const owner = await openSignedIn(page, request, 'owner@mirtel.test', '/time-clock');
  await chooseCompany(page, COMPANY);
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const storeId = await locationIdOf(request, owner.token, companyId, PIAZZA);
  const employee = await clockEmployee(request, owner.token, companyId, storeId, uniqueTag());
  await page.getByRole('button', { name: 'Aggiorna' }).click();

  for (const [type, minutes] of [
    ['Entrata', -180],
    ['Uscita', -60],
  ] as const) {
    await page.getByRole('button', { name: 'Timbratura manuale' }).click();
    const dialog = page.getByRole('dialog', { name: 'Timbratura manuale' });
    await dialog.getByLabel('Dipendente').selectOption({ label: employee.option });
    await dialog.getByLabel('Sede').selectOption({ label: PIAZZA });
    await dialog.getByLabel('Tipo').selectOption({ label: type });
    await dialog.getByLabel('Data e ora').fill(localDateTime(minutes));
    await dialog.getByLabel('Nota').fill('Badge dimenticato');
    await dialog.getByRole('button', { name: 'Registra timbratura' }).click();
    await expect(dialog).toBeHidden();
  }

  const row = page.getByRole('row').filter({ hasText: employee.code });
  await expect(row).toContainText('Da approvare');
  await expect(row).toContainText('2h 00m');
  await row.getByRole('button', { name: 'Approva' }).click();
  await expect(row).toContainText('Approvata');
  await expect(row.getByRole('button', { name: 'Approva' })).toHaveCount(0);
});

test('a new kiosk shows its token once; a punch on it appears without reloading', async ({
  page,
  request,
}) => {
  const owner = await openSignedIn(page, request, 'owner@mirtel.test', '/time-clock');
  await chooseCompany(page, COMPANY);
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const storeId = await locationIdOf(request, owner.token, companyId, PIAZZA);
  const tag = uniqueTag();
  const employee = await clockEmployee(request, owner.token, companyId, storeId, tag);

  await page.getByRole('tab', { name: 'Dispositivi' }).click();
  await page.getByRole('button', { name: 'Nuovo dispositivo' }).click();
  const form = page.getByRole('dialog', { name: 'Nuovo dispositivo timbrature' });
  await form.getByLabel('Nome dispositivo').fill(`Kiosk prova ${tag}`);
  await form.getByLabel('Sede').selectOption({ label: PIAZZA });
  await form.getByRole('button', { name: 'Crea dispositivo' }).click();

  const shown = page.getByRole('dialog', { name: 'Dispositivo creato' });
  await expect(shown).toContainText(`Kiosk prova ${tag} · ${PIAZZA}`);
  const deviceToken = (await shown.locator('code').textContent()) ?? '';
  expect(deviceToken.length).toBeGreaterThanOrEqual(22);
  await shown.getByRole('button', { name: 'Ho copiato il token' }).click();
  await expect(shown).toBeHidden();
  await expect(page.getByRole('row').filter({ hasText: `Kiosk prova ${tag}` })).toBeVisible();
  expect(await page.content()).not.toContain(deviceToken);

  await page.getByRole('tab', { name: 'Presenze' }).click();
  await expect(page.getByRole('table', { name: 'Presenze' })).toBeVisible();
  await kioskPunch(request, { deviceToken, employeeCode: employee.code, pin: employee.pin });
  await expect(page.getByRole('row').filter({ hasText: employee.code })).toContainText('Aperta');
  expect(await page.content()).not.toContain(deviceToken);
});
