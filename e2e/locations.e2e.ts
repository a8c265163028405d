import { expect, test } from '@playwright/test';
import { openSignedIn } from './support/app';
import { bearer, chooseCompany, companyIdOf, uniqueTag } from './support/people';

test('create a location with a token of "2,50", add a work area and a night template', async ({
  page,
  request,
}) => {
  const tag = uniqueTag();
  const name = `Sede prova ${tag}`;
  const session = await openSignedIn(page, request, 'owner@mirtel.test', '/locations');
  await chooseCompany(page, 'Bar Centrale');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');

  await page.getByRole('button', { name: 'Nuova sede' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nuova sede' });
  await dialog.getByLabel('Codice').fill(`E2E-${tag}`);
  await dialog.getByLabel('Nome').fill(name);
  await dialog.getByLabel('Indirizzo').fill('Via Rizzoli 1');
  await dialog.getByLabel('Città').fill('Bologna');
  await dialog.getByLabel('Inizio lavoro').fill('08:00');
  await dialog.getByLabel('Fine lavoro').fill('20:00');
  await dialog.getByLabel('Gettone per turno (€)').fill('2,50');
  // After the save both the list and the workspace's locations reload.
  let listLoads = 0;
  page.on('request', (r) => {
    if (r.method() === 'GET' && r.url().endsWith(`/companies/${companyId}/locations`)) listLoads++;
  });
  await dialog.getByRole('button', { name: 'Salva sede' }).click();
  await expect(dialog).toBeHidden();
  await expect.poll(() => listLoads).toBe(2);

  const card = page.locator('article').filter({ hasText: name });
  await expect(card).toContainText('Via Rizzoli 1, Bologna');
  await expect(card).toContainText('Orario di lavoro 08:00–20:00');
  const list = await request.get(`/api/v1/companies/${companyId}/locations`, {
    headers: bearer(session.token),
  });
  const stored = ((await list.json()) as { code: string; gettoneCents: number }[]).find(
    (l) => l.code === `E2E-${tag}`,
  );
  expect(stored?.gettoneCents).toBe(250);

  await card.getByRole('link', { name: 'Apri scheda' }).click();
  await expect(page.getByRole('heading', { level: 1, name })).toBeVisible();
  await expect(page.getByTitle(`Mappa di ${name}`)).toHaveAttribute(
    'src',
    'https://www.google.com/maps?q=Via%20Rizzoli%201%2C%20Bologna&hl=it&z=16&output=embed',
  );
  // The token reopens as typed.
  await page.getByRole('button', { name: 'Modifica', exact: true }).click();
  await expect(page.getByRole('dialog').getByLabel('Gettone per turno (€)')).toHaveValue('2,50');
  await page.getByRole('dialog').getByRole('button', { name: 'Annulla' }).click();

  await page.getByRole('button', { name: 'Nuova area' }).click();
  const area = page.getByRole('dialog', { name: 'Nuova area di lavoro' });
  await area.getByLabel('Codice').fill('bar');
  await expect(area.getByLabel('Codice')).toHaveValue('BAR');
  await area.getByLabel('Nome').fill('Bar');
  await area.getByRole('button', { name: 'Salva area' }).click();
  await expect(area).toBeHidden();
  await expect(page.getByText('Codice BAR · ordine 0')).toBeVisible();

  await page.getByRole('button', { name: 'Nuovo turno' }).click();
  const template = page.getByRole('dialog', { name: 'Nuovo turno della sede' });
  await template.getByLabel('Nome').fill('Notturno');
  await template.getByLabel('Inizio').fill('22:00');
  await template.getByLabel('Fine').fill('06:00');
  await expect(template.getByText('Il turno termina il giorno successivo.')).toBeVisible();
  await template.getByRole('button', { name: 'Salva turno' }).click();
  await expect(template).toBeHidden();
  const row = page.locator('li').filter({ hasText: 'Notturno' });
  await expect(row).toContainText('22:00–06:00 (+1)');
  await expect(row).toContainText('Lun–Ven · pausa 0 min');
});
