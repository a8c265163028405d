import { expect, test, type Page } from '@playwright/test';
import { readFile } from 'node:fs/promises';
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

/** The value shown beside `label` in a section's tiles. */
const tile = (scope: ReturnType<typeof section>, label: string) =>
  scope.locator('.record-tile').filter({ hasText: label }).locator('.record-tile__value');

/** Every write (PATCH, PUT, POST, DELETE) the page sends to the API. */
function watchWrites(page: Page): string[] {
  const writes: string[] = [];
  page.on('request', (request) => {
    if (request.method() !== 'GET' && request.url().includes('/api/')) {
      writes.push(`${request.method()} ${request.url()}`);
    }
  });
  return writes;
}

test('the sheet and the pay scheme save; their values show after the dialogs close and after a reload', async ({
  page,
  request,
}) => {
  const employee = await freshEmployee(request, 'Foglio');
  await openRecord(page, request, employee.id);
  await page.getByRole('button', { name: 'Scheda completa' }).click();
  const dialog = page.getByRole('dialog', { name: 'Scheda dipendente completa' });
  await dialog.getByRole('textbox', { name: 'Data di nascita' }).fill('14/03/1990');
  await dialog.getByLabel('Luogo di nascita').fill('Torino');
  await dialog.getByLabel('Codice fiscale').fill('rssrti90c54l219x');
  await dialog.getByLabel('Contatto').fill('Marta Rossi');
  await dialog.getByLabel('Mese inizio').fill('3');
  await dialog.getByLabel('Anno inizio').fill('2026');
  await dialog.getByLabel('Quotazione mensile (€)').fill('1500,50');
  await dialog.getByLabel('Ore turno').fill('7,5');
  await dialog.getByLabel('Turni mensili').fill('20');
  await dialog.getByRole('button', { name: 'Salva scheda' }).click();
  await expect(dialog).toBeHidden();

  await section(page, 'Pagamento').getByRole('button', { name: 'Modifica' }).click();
  const pay = page.getByRole('dialog', { name: 'Schema di pagamento' });
  await pay.getByLabel('Schema').selectOption('mixed');
  await pay.getByLabel('Importo mensile (€)').fill('1200');
  await pay.getByLabel('Bonus giornaliero (€)').fill('12,50');
  await pay.getByLabel('Frequenza').selectOption('weekly');
  await pay.getByLabel('Giorno di paga').fill('27');
  await pay.getByRole('button', { name: 'Salva schema' }).click();
  await expect(pay).toBeHidden();

  const expectSaved = async () => {
    const personal = section(page, 'Dati personali');
    await expect(tile(personal, 'Data di nascita')).toHaveText('14 mar 1990');
    await expect(tile(personal, 'Luogo di nascita')).toHaveText('Torino');
    await expect(tile(personal, 'Codice fiscale')).toHaveText('RSSRTI90C54L219X');
    await expect(tile(personal, 'Contatto emergenza')).toHaveText('Marta Rossi');
    const agreement = section(page, 'Accordo');
    await expect(tile(agreement, 'Mese inizio')).toHaveText('3');
    await expect(tile(agreement, 'Anno inizio')).toHaveText('2026');
    await expect(tile(agreement, 'Quotazione mensile')).toHaveText(/^1\.500,50\s€$/);
    await expect(tile(agreement, 'Ore turno')).toHaveText('7,50 h');
    await expect(tile(agreement, 'Turni mensili')).toHaveText('20');
    const payment = section(page, 'Pagamento');
    await expect(tile(payment, 'Schema')).toHaveText('Misto');
    await expect(tile(payment, 'Importo mensile')).toHaveText(/^1\.200,00\s€$/);
    await expect(tile(payment, 'Bonus giornaliero')).toHaveText(/^12,50\s€$/);
    await expect(tile(payment, 'Frequenza')).toHaveText('Settimanale');
    await expect(tile(payment, 'Giorno di paga')).toHaveText('27');
    // A pay scheme is set: the missing-data list no longer asks for one.
    await expect(page.getByRole('region', { name: 'Scheda incompleta' })).not.toContainText(
      'Profilo retributivo',
    );
  };
  await expectSaved();
  await page.reload();
  await expectSaved();
});

test('"1.500,00" as monthly rate shows "Importo non valido." and sends nothing', async ({
  page,
  request,
}) => {
  const employee = await freshEmployee(request, 'Importo');
  await openRecord(page, request, employee.id);
  await page.getByRole('button', { name: 'Scheda completa' }).click();
  const dialog = page.getByRole('dialog', { name: 'Scheda dipendente completa' });
  await dialog.getByLabel('Luogo di nascita').fill('Bari');
  const rate = dialog.getByLabel('Quotazione mensile (€)');
  await rate.fill('1.500,00');
  const writes = watchWrites(page);
  await dialog.getByRole('button', { name: 'Salva scheda' }).click();
  await expect(dialog.getByText('Importo non valido.')).toBeVisible();
  // Whatever was typed stays, and no request was made.
  await expect(rate).toHaveValue('1.500,00');
  await expect(dialog.getByLabel('Luogo di nascita')).toHaveValue('Bari');
  await page.waitForTimeout(300);
  expect(writes).toEqual([]);
});

test('an IBAN verified in another browser shows as verified on the open record within a second', async ({
  page,
  browser,
  request,
}) => {
  const employee = await freshEmployee(request, 'Banca');
  await openRecord(page, request, employee.id);
  const bank = section(page, 'Dati bancari');
  await expect(bank.getByText('Nessun IBAN registrato')).toBeVisible();

  const other = await browser.newContext({ baseURL: test.info().project.use.baseURL });
  try {
    const otherPage = await other.newPage();
    await openRecord(otherPage, other.request, employee.id);
    await section(otherPage, 'Dati bancari').getByRole('button', { name: 'Verifica IBAN' }).click();
    const dialog = otherPage.getByRole('dialog', { name: 'Dati bancari dipendente' });
    await dialog.getByLabel('IBAN').fill('it60 x054 2811 1010 0000 0123 456');
    await dialog.getByLabel('Indirizzo del dipendente').fill('Via Roma 1');
    await dialog.getByLabel('Città').fill('Milano');
    await dialog.getByLabel('CAP').fill('20121');
    await dialog.getByLabel('Paese').fill('it');
    await dialog.getByRole('button', { name: 'Verifica con Revolut' }).click();
    await expect(dialog).toBeHidden();
    const otherBank = section(otherPage, 'Dati bancari');
    await expect(otherBank.getByText('IBAN verificato e pronto per i pagamenti.')).toBeVisible();
    await expect(otherBank.getByText('Verificato', { exact: true })).toBeVisible();

    await expect(bank.getByText('Verificato', { exact: true })).toBeVisible({ timeout: 1000 });
    await expect(bank.locator('.record-iban__value')).toHaveText(/3456$/);
    await expect(bank.getByRole('button', { name: 'Aggiorna IBAN' })).toBeVisible();
  } finally {
    await other.close();
  }
});

test('a document is uploaded, downloaded with the same bytes and deleted after confirmation', async ({
  page,
  request,
}) => {
  const employee = await freshEmployee(request, 'Documenti');
  await openRecord(page, request, employee.id);
  const documents = section(page, 'Documenti');
  await expect(documents.getByText('Nessun documento caricato.')).toBeVisible();

  const bytes = Buffer.from(Array.from({ length: 70_000 }, (_, i) => (i * 7919) % 256));
  const title = `Contratto ${employee.tag}`;
  await documents.getByLabel('Titolo').fill(title);
  await documents.getByLabel('Descrizione').fill('Firmato in sede');
  await documents.getByLabel('Categoria').selectOption({ label: 'Contratto' });
  await documents
    .getByLabel('File')
    .setInputFiles({ name: 'contratto.bin', mimeType: 'application/octet-stream', buffer: bytes });
  await documents.getByRole('button', { name: 'Carica documento' }).click();

  const row = documents.locator('.record-document').filter({ hasText: title });
  await expect(row).toContainText('Firmato in sede');
  await expect(row).toContainText('Contratto');
  // After the upload the title, description and file are cleared; the category stays.
  await expect(documents.getByLabel('Titolo')).toHaveValue('');
  await expect(documents.getByLabel('Descrizione')).toHaveValue('');
  await expect(documents.getByLabel('Categoria')).toHaveValue('contract');

  const downloading = page.waitForEvent('download');
  await row.getByRole('button', { name: 'Scarica' }).click();
  const download = await downloading;
  expect(download.suggestedFilename()).toBe('contratto.bin');
  const saved = await readFile(await download.path());
  expect(saved.equals(bytes)).toBe(true);

  await row.getByRole('button', { name: `Elimina ${title}` }).click();
  const confirm = page.getByRole('dialog').filter({ hasText: `Eliminare “${title}”?` });
  await confirm.getByRole('button', { name: 'Elimina' }).click();
  await expect(row).toHaveCount(0);
  await expect(documents.getByText('Nessun documento caricato.')).toBeVisible();
});
