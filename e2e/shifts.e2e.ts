import { expect, test, type Page } from '@playwright/test';
import { openSignedIn } from './support/app';
import { signInThroughApi } from './support/api';
import { chooseCompany, companyIdOf, uniqueTag } from './support/people';
import { plannedLocation, type PlannedLocation } from './support/shifts';

const COMPANY = 'Bar Centrale';

/** Opens the planner on the test's own location. */
async function openPlanner(page: Page, planned: PlannedLocation): Promise<void> {
  await chooseCompany(page, COMPANY);
  await page.getByRole('combobox', { name: 'Sede' }).selectOption({ label: planned.locationName });
  await expect(
    page.getByText(`Pianificazione settimanale per ${planned.locationName}.`),
  ).toBeVisible();
  await expect(page.getByRole('rowheader', { name: new RegExp(planned.firstName) })).toBeVisible();
}

test('quick add from a night template, edit, then delete after confirmation', async ({
  page,
  request,
}) => {
  // The owner sets the location up; a manager plans it.
  const owner = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const planned = await plannedLocation(request, owner.token, companyId, uniqueTag());
  await openSignedIn(page, request, 'manager@mirtel.test', '/shifts');
  await openPlanner(page, planned);
  const totals = page.locator('.shifts-info__totals');
  await expect(totals).toHaveText('0 turni · 0.0 ore · 0 dipendenti');

  await page
    .getByRole('button', { name: new RegExp(`^Aggiungi turno per ${planned.firstName} il lun`) })
    .click();
  const quick = page.getByRole('dialog', { name: 'Aggiungi turno' });
  await expect(quick.getByLabel('Turno')).toHaveValue(/.+/);
  await expect(quick.getByLabel('Turno').locator('option:checked')).toHaveText(
    'Notte · 22:00–06:00',
  );
  await expect(quick.getByLabel('Area di lavoro')).toHaveValue(planned.areaId);
  await expect(quick).toContainText('22:00–06:00 · 7h 30m netti (pausa 30 min)');
  await quick.getByRole('button', { name: 'Salva turno' }).click();
  await expect(quick).toBeHidden();

  const shift = page.getByRole('button', { name: /22:00-06:00 \+1/ });
  await expect(shift).toContainText('Banco');
  await expect(shift).toContainText('Pausa 30′');
  await expect(totals).toHaveText('1 turni · 7.5 ore · 1 dipendenti');

  await shift.click();
  const edit = page.getByRole('dialog', { name: 'Modifica turno' });
  await expect(edit.getByLabel('Inizio')).toHaveValue('22:00');
  await edit.getByLabel('Fine').fill('05:00');
  await edit.getByLabel('Pausa (minuti)').fill('0');
  await edit.getByRole('button', { name: 'Salva turno' }).click();
  await expect(edit).toBeHidden();
  await expect(page.getByRole('button', { name: /22:00-05:00 \+1/ })).toContainText('Senza pausa');
  await expect(totals).toHaveText('1 turni · 7.0 ore · 1 dipendenti');

  await page.getByRole('button', { name: /22:00-05:00 \+1/ }).click();
  await page
    .getByRole('dialog', { name: 'Modifica turno' })
    .getByRole('button', { name: 'Elimina' })
    .click();
  const confirm = page.getByRole('dialog', { name: 'Eliminare questo turno?' });
  await confirm.getByRole('button', { name: 'Elimina' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await expect(page.getByRole('button', { name: /22:00-05:00/ })).toHaveCount(0);
  await expect(totals).toHaveText('0 turni · 0.0 ore · 0 dipendenti');
});

test('"Nuovo turno" without a work area shows the server’s message and stays open', async ({
  page,
  request,
}) => {
  const owner = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const planned = await plannedLocation(request, owner.token, companyId, uniqueTag());
  await openSignedIn(page, request, 'owner@mirtel.test', '/shifts');
  await openPlanner(page, planned);

  await page.getByRole('button', { name: 'Nuovo turno' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nuovo turno' });
  await expect(dialog.getByLabel('Area di lavoro')).toHaveValue('');
  await dialog.getByLabel('Note').fill('Porta le chiavi');
  await dialog.getByRole('button', { name: 'Salva turno' }).click();
  await expect(dialog.getByRole('alert')).toHaveText(
    'L’area di lavoro è obbligatoria: indica dove lavora il dipendente in questa sede.',
  );
  await expect(dialog).toBeVisible();
  await expect(dialog.getByLabel('Note')).toHaveValue('Porta le chiavi');
});

test('a shift added in another browser appears within a second', async ({
  page,
  browser,
  request,
}) => {
  const owner = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  const planned = await plannedLocation(request, owner.token, companyId, uniqueTag());
  await openSignedIn(page, request, 'owner@mirtel.test', '/shifts');
  await openPlanner(page, planned);

  const other = await browser.newContext();
  try {
    const otherPage = await other.newPage();
    await openSignedIn(otherPage, other.request, 'manager@mirtel.test', '/shifts');
    await openPlanner(otherPage, planned);
    await otherPage
      .getByRole('button', { name: new RegExp(`^Aggiungi turno per ${planned.firstName} il mer`) })
      .click();
    await otherPage
      .getByRole('dialog', { name: 'Aggiungi turno' })
      .getByRole('button', { name: 'Salva turno' })
      .click();
    await expect(otherPage.getByRole('button', { name: /22:00-06:00 \+1/ })).toBeVisible();
    await expect(page.getByRole('button', { name: /22:00-06:00 \+1/ })).toBeVisible({
      timeout: 1000,
    });
  } finally {
    await other.close();
  }
});
