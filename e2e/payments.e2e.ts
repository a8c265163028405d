import { expect, test, type APIRequestContext, type Locator, type Page } from '@playwright/test';
import { apiOf, signInThroughApi } from './support/api';
import { openSignedIn } from './support/app';
import { expectNoSeriousAxeFindings } from './support/axe';
import {
  createPayee,
  ledgerOf,
  printedTexts,
  stubPrinting,
  watchPaymentBatches,
  type Payee,
} from './support/payments';
import { chooseCompany, companyIdOf, uniqueTag } from './support/people';

const COMPANY = 'Bar Centrale';
const ADMIN = 'admin@mirtel.test';
const CASH_ONLY = 'Il cash è stato registrato; il bonifico IBAN invece non è riuscito.';

/** The staff payments page of Bar Centrale, signed in as its administrator. */
async function openPayments(page: Page, request: APIRequestContext) {
  const session = await openSignedIn(page, request, ADMIN, '/payments/staff');
  await chooseCompany(page, COMPANY);
  await expect(page.getByRole('heading', { level: 1, name: 'Dipendenti' })).toBeVisible();
  await expect(page.getByText('Risposta del server non valida.')).toHaveCount(0);
  const companyId = await companyIdOf(request, session.token, COMPANY);
  return { token: session.token, companyId };
}

/** The administrator's token and company, to create what a test needs before the page opens. */
async function adminOf(request: APIRequestContext) {
  const session = await signInThroughApi(request, ADMIN);
  return { token: session.token, companyId: await companyIdOf(request, session.token, COMPANY) };
}

/** Opens "Fai pagamento" on one kind; answers the wizard's dialog. */
async function openWizard(page: Page, kind: string): Promise<Locator> {
  await page.getByRole('button', { name: 'Fai pagamento' }).first().click();
  const chooser = page.getByRole('dialog', { name: 'Fai pagamento' });
  await chooser.getByRole('button', { name: new RegExp(`^${kind}`) }).click();
  const dialog = page.getByRole('dialog', { name: kind });
  await expect(dialog).toBeVisible();
  return dialog;
}

/** One payment of the "Pagamento singolo" form. */
async function fillSingle(
  dialog: Locator,
  payee: Payee,
  fields: { method: 'Cash' | 'Bonifico IBAN'; type?: string; amount: string; reference?: string },
) {
  await dialog.getByLabel('Metodo').selectOption({ label: fields.method });
  await dialog.getByLabel('Dipendente').selectOption({ label: payee.choice });
  if (fields.type !== undefined) {
    await dialog.getByLabel('Tipo pagamento').selectOption({ label: fields.type });
  }
  await dialog.getByLabel('Importo').fill(fields.amount);
  if (fields.reference !== undefined) await dialog.getByLabel('Riferimento').fill(fields.reference);
}

/**
 * The monthly list with only the given employees selected, each with its amount and
 * method (the demo's own employees are left out).
 */
async function selectMonthly(
  dialog: Locator,
  picks: { payee: Payee; amount: string; method: 'IBAN' | 'Cash' }[],
) {
  await expect(
    dialog.getByRole('checkbox', { name: `Seleziona ${picks[0]?.payee.name ?? ''}` }),
  ).toBeVisible();
  const toggle = dialog.getByRole('button', { name: /^(Seleziona|Deseleziona) tutti$/ });
  if ((await toggle.textContent()) === 'Seleziona tutti') await toggle.click();
  await dialog.getByRole('button', { name: 'Deseleziona tutti' }).click();
  await expect(dialog.getByRole('heading', { name: 'Dipendenti (0 selezionati)' })).toBeVisible();
  for (const { payee, amount, method } of picks) {
    await dialog.getByRole('checkbox', { name: `Seleziona ${payee.name}` }).check();
    await dialog.getByLabel(`Importo ${payee.name}`).fill(amount);
    await dialog.getByLabel(`Metodo ${payee.name}`).selectOption({ label: method });
  }
  await expect(
    dialog.getByRole('heading', { name: `Dipendenti (${String(picks.length)} selezionati)` }),
  ).toBeVisible();
}

/** Presses "Esegui pagamento"; answers the receipt dialog that a recorded cash payment opens. */
async function execute(page: Page, dialog: Locator): Promise<Locator> {
  await dialog.getByRole('button', { name: 'Esegui pagamento' }).click();
  return page.getByRole('dialog', { name: 'Pagamento cash registrato' });
}

test('a single cash payment shows its receipt, and the printout holds the name as text', async ({
  page,
  request,
}) => {
  const admin = await adminOf(request);
  const payee = await createPayee(request, admin.token, admin.companyId, {
    firstName: '<b>Anna</b>',
    lastName: `D'Amico ${uniqueTag()}`,
  });
  await openPayments(page, request);
  await stubPrinting(page);

  const dialog = await openWizard(page, 'Pagamento singolo');
  await fillSingle(dialog, payee, {
    method: 'Cash',
    type: 'Rimborso spese',
    amount: '12,50',
    reference: 'Scontrino <i>42</i>',
  });
  await expect(dialog.getByText('Totale pagamento: 12,50 €')).toBeVisible();
  const receipt = await execute(page, dialog);
  await expect(receipt.getByRole('status')).toHaveText('1 pagamenti cash registrati (12,50 €).');
  await expect(receipt.locator('.pay-receipt__name')).toHaveText(payee.name);
  await expect(receipt.locator('.pay-receipt__total')).toContainText('12,50 €');

  const popup = page.waitForEvent('popup');
  await receipt.getByRole('button', { name: 'Stampa ricevuta' }).click();
  const printout = await popup;
  const shown = await printout.evaluate(() => ({
    bold: document.querySelectorAll('b, i').length,
    cells: [...document.querySelectorAll('tbody td')].map((cell) =>
      cell.textContent.replace(/\s+/g, ' '),
    ),
    title: document.title,
    size: [window.innerWidth, window.innerHeight],
  }));
  expect(shown).toMatchObject({
    bold: 0,
    cells: [payee.name, 'Rimborso spese', 'Scontrino <i>42</i>', '12,50 €'],
    title: 'Ricevuta pagamento cash',
    size: [820, 900],
  });
  const printed = await printedTexts(page);
  expect(printed).toHaveLength(1);
  expect(printed[0]).toContain(payee.name);
});

test('a monthly payroll with cash and transfer shows the receipt and the bank’s note', async ({
  page,
  request,
}) => {
  const admin = await adminOf(request);
  const tag = uniqueTag();
  const inCash = await createPayee(request, admin.token, admin.companyId, {
    firstName: 'Carla',
    lastName: `Contanti ${tag}`,
  });
  const byBank = await createPayee(request, admin.token, admin.companyId, {
    firstName: 'Bruno',
    lastName: `Bonifico ${tag}`,
    verifiedIban: true,
  });
  await openPayments(page, request);

  const dialog = await openWizard(page, 'Busta paga mensile');
  await selectMonthly(dialog, [
    { payee: inCash, amount: '800', method: 'Cash' },
    { payee: byBank, amount: '1234,56', method: 'IBAN' },
  ]);
  await expect(dialog.getByText('Totale pagamento: 2.034,56 €')).toBeVisible();
  await expect(
    dialog.getByLabel('Secondo approvatore (solo se paghi anche te stesso)'),
  ).toBeVisible();
  const receipt = await execute(page, dialog);
  await expect(receipt.getByRole('status')).toHaveText(
    /^1 pagamenti cash registrati \(800,00\s€\)\. Bozza di bonifico creata/,
  );
  await expect(receipt.locator('.pay-receipt__name')).toHaveText([inCash.name]);
  await receipt.getByRole('button', { name: 'Chiudi' }).last().click();
  await expect(page.locator('.pay-banner')).toContainText('Bozza di bonifico creata');

  // The cash salary is in the ledger; the transfer waits for the bank.
  const cash = await ledgerOf(request, admin.token, admin.companyId, inCash.id);
  expect(cash.map((e) => [e.paymentType, e.paymentMethod, e.amountCents])).toEqual([
    ['salary', 'cash', 80000],
  ]);
  expect(await ledgerOf(request, admin.token, admin.companyId, byBank.id)).toEqual([]);
});

test('a transfer refused after the cash was recorded still shows the cash receipt', async ({
  page,
  request,
}) => {
  const admin = await adminOf(request);
  const tag = uniqueTag();
  const inCash = await createPayee(request, admin.token, admin.companyId, {
    firstName: 'Carla',
    lastName: `Registrata ${tag}`,
  });
  // No IBAN: the server refuses to send the transfer.
  const noIban = await createPayee(request, admin.token, admin.companyId, {
    firstName: 'Nino',
    lastName: `Senza Iban ${tag}`,
  });
  await openPayments(page, request);

  const dialog = await openWizard(page, 'Busta paga mensile');
  await selectMonthly(dialog, [
    { payee: inCash, amount: '500,00', method: 'Cash' },
    { payee: noIban, amount: '600,00', method: 'IBAN' },
  ]);
  const receipt = await execute(page, dialog);
  await expect(receipt.getByRole('status')).toHaveText(CASH_ONLY);
  await expect(receipt.getByRole('alert')).toContainText(noIban.name);
  await expect(receipt.locator('.pay-receipt__name')).toHaveText([inCash.name]);
  await expect(receipt.getByRole('button', { name: 'Stampa ricevuta' })).toBeVisible();
  expect(
    (await ledgerOf(request, admin.token, admin.companyId, inCash.id)).map((e) => e.amountCents),
  ).toEqual([50000]);
  expect(await ledgerOf(request, admin.token, admin.companyId, noIban.id)).toEqual([]);
});

test('an answer lost after the payment was recorded, then sent again, pays once', async ({
  page,
  request,
}) => {
  const admin = await adminOf(request);
  const payee = await createPayee(request, admin.token, admin.companyId, {
    firstName: 'Lino',
    lastName: `Perso ${uniqueTag()}`,
  });
  await openPayments(page, request);
  const dialog = await openWizard(page, 'Pagamento singolo');
  await fillSingle(dialog, payee, { method: 'Cash', amount: '30' });

  await apiOf(request).loseNextAnswer(
    `/companies/${admin.companyId}/payments/employee-cash-payments`,
    'POST',
  );
  await dialog.getByRole('button', { name: 'Esegui pagamento' }).click();
  await expect(dialog.getByRole('alert')).toBeVisible();
  await expect(dialog.getByLabel('Importo')).toHaveValue('30');

  const receipt = await execute(page, dialog);
  await expect(receipt.getByRole('status')).toHaveText('1 pagamenti cash registrati (30,00 €).');
  const entries = await ledgerOf(request, admin.token, admin.companyId, payee.id);
  expect(entries.map((e) => [e.paymentMethod, e.amountCents])).toEqual([['cash', 3000]]);
});

test('a transfer executed by the bank shows in the ledger after “Aggiorna”', async ({
  page,
  request,
}) => {
  const admin = await adminOf(request);
  const tag = uniqueTag();
  const payee = await createPayee(request, admin.token, admin.companyId, {
    firstName: 'Ettore',
    lastName: `Eseguito ${tag}`,
    verifiedIban: true,
  });
  const batches = watchPaymentBatches(page);
  const { token } = await openPayments(page, request);
  await page.getByLabel('Cerca').fill(tag);
  await expect(page.getByText('Nessun pagamento effettuato')).toBeVisible();

  const dialog = await openWizard(page, 'Pagamento singolo');
  await fillSingle(dialog, payee, { method: 'Bonifico IBAN', amount: '75,25' });
  await dialog.getByRole('button', { name: 'Esegui pagamento' }).click();
  await expect(dialog).toBeHidden();
  await expect(page.locator('.pay-banner')).toContainText('Bozza di bonifico creata');

  await expect.poll(() => batches.length).toBeGreaterThan(0);
  const batchId = batches.at(-1) ?? '';
  const api = apiOf(request);
  await api.authoriseBankBatch(token, batchId);
  await api.executeBankBatch(token, batchId);
  // Nothing live on this page: the ledger shows the transfer once asked again.
  await expect(page.getByText('Nessun pagamento effettuato')).toBeVisible();
  await page.getByRole('button', { name: 'Aggiorna' }).click();
  const row = page.getByRole('row').filter({ hasText: payee.name });
  await expect(row).toHaveCount(1);
  await expect(row).toContainText('75,25 €');
  await row.getByRole('button', { name: `Dettaglio pagamento ${payee.name}` }).click();
  const detail = page.getByRole('dialog');
  await expect(detail).toContainText('IT60 **** 3456');
  await expect(detail).not.toContainText('Risposta del server non valida.');
});

test('another fiscal year clears the month filter', async ({ page, request }) => {
  await openPayments(page, request);
  const month = page.getByLabel('Mese di competenza');
  const thisYear = new Date().getFullYear();
  await month.fill(`${String(thisYear)}-03`);
  await expect(month).toHaveValue(`${String(thisYear)}-03`);

  const ledgerRead = page.waitForRequest(
    (r) => r.method() === 'GET' && r.url().includes('/employee-ledger?'),
  );
  await page.getByRole('combobox', { name: 'Esercizio attivo' }).selectOption(String(thisYear - 1));
  const query = new URL((await ledgerRead).url()).searchParams;
  expect(query.get('period')).toBeNull();
  expect(query.get('page')).toBe('1');
  await expect(month).toHaveValue('');
});

for (const colorScheme of ['light', 'dark'] as const) {
  test.describe(`${colorScheme} theme`, () => {
    test.use({ colorScheme, viewport: { width: 1440, height: 900 } });

    test('the payments page and the wizard pass the accessibility check', async ({
      page,
      request,
    }) => {
      test.setTimeout(60_000);
      await openPayments(page, request);
      await expect(page.getByRole('row').nth(1)).toBeVisible();
      await expectNoSeriousAxeFindings(page);

      await page.getByRole('button', { name: 'Fai pagamento' }).first().click();
      await expect(page.getByRole('dialog', { name: 'Fai pagamento' })).toBeVisible();
      await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });
      await page.getByRole('button', { name: /^Busta paga mensile/ }).click();
      const dialog = page.getByRole('dialog', { name: 'Busta paga mensile' });
      await expect(dialog.getByRole('checkbox').first()).toBeVisible();
      await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });
    });
  });
}
