import { expect, test, type Route } from '@playwright/test';
import { companiesOf, emitEvent } from './support/api';
import { openSignedIn } from './support/app';

test('Ctrl+K and "pag" find only "Pagamenti"', async ({ page, request }) => {
  await openSignedIn(page, request, 'admin@mirtel.test', '/staff');
  await page.keyboard.press('Control+k');
  const dialog = page.getByRole('dialog', { name: 'Ricerca globale' });
  await expect(dialog.getByPlaceholder('Cerca moduli, clienti, documenti…')).toBeFocused();
  await page.keyboard.type('pag');
  await expect(dialog.getByRole('option')).toHaveCount(1);
  await expect(dialog.getByRole('option')).toContainText('Pagamenti');
  await page.keyboard.press('Enter');
  await expect(dialog).toBeHidden();
  await expect(page).toHaveURL(/\/payments\/staff$/);
  await expect(page.getByRole('heading', { level: 1, name: 'Dipendenti' })).toBeVisible();
});

test('/quotes shows the placeholder and /stores/x goes to /locations', async ({
  page,
  request,
}) => {
  await openSignedIn(page, request, 'admin@mirtel.test', '/quotes');
  await expect(page.getByRole('heading', { level: 1, name: 'Preventivi' })).toBeVisible();
  await expect(page.getByText('Preventivi in preparazione')).toBeVisible();
  await page.getByRole('button', { name: 'Torna alla panoramica' }).click();
  await expect(page).toHaveURL(/\/$/);

  await page.goto('/stores/x');
  await expect(page).toHaveURL(/\/locations$/);
  await expect(page.getByRole('heading', { level: 1, name: 'Sedi' })).toBeVisible();
  // The redirect replaced the history entry: going back leaves /stores/x behind.
  await page.goBack();
  await expect(page).toHaveURL(/\/$/);
});

test('a realtime event makes the bell reload', async ({ page, request }) => {
  const session = await openSignedIn(page, request, 'owner@mirtel.test');
  const [company] = await companiesOf(request, session.token);
  if (!company) throw new Error('the demo owner needs a company');
  await expect(page.locator('.live')).toHaveAttribute('data-state', 'fresh');
  await expect(page.getByRole('button', { name: /^Notifiche, \d+ non lette$/ })).toBeVisible();

  const reload = page.waitForRequest(
    (r) => r.method() === 'GET' && r.url().endsWith(`/companies/${company.id}/notifications`),
    { timeout: 5_000 },
  );
  await emitEvent(request, session.token, {
    kind: 'notification.changed',
    companyId: company.id,
    recipientUserId: session.user.id,
  });
  await reload;
});

test('the bell opens a notification and marks everything read', async ({ page, request }) => {
  await openSignedIn(page, request, 'manager@mirtel.test');
  const bell = page.getByRole('button', { name: 'Notifiche, 2 non lette' });
  await bell.click();
  const panel = page.getByRole('dialog', { name: 'Notifiche' });
  await expect(panel.getByText('2 da leggere')).toBeVisible();

  const markRead = page.waitForRequest((r) => r.method() === 'PATCH');
  await panel.getByRole('button', { name: /Nuova richiesta di ferie/ }).click();
  expect((await markRead).postDataJSON()).toEqual({});
  await expect(panel).toBeHidden();
  await expect(page).toHaveURL(/\/staff-requests$/);
  await expect(page.getByRole('button', { name: 'Notifiche, 1 non lette' })).toBeVisible();

  await page.getByRole('button', { name: 'Notifiche, 1 non lette' }).click();
  await panel.getByRole('button', { name: 'Segna tutte' }).click();
  await expect(panel.getByText('Tutto letto')).toBeVisible();
  await expect(panel.getByRole('button', { name: 'Segna tutte' })).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Notifiche', exact: true })).toBeVisible();
  // A click outside closes the panel.
  await page.mouse.click(600, 500);
  await expect(panel).toBeHidden();
});

test.describe('the frame stays usable when the server misbehaves', () => {
  const answers: [string, (route: Route) => Promise<void>][] = [
    ['500', (route) => route.fulfill({ status: 500, json: { message: 'Errore interno.' } })],
    ['garbage', (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<p>' })],
    ['a dropped socket', (route) => route.abort('connectionreset')],
  ];
  for (const [name, answer] of answers) {
    test(`notifications answered with ${name}`, async ({ page, request }) => {
      await page.route('**/api/v1/companies/*/notifications', answer);
      await openSignedIn(page, request, 'admin@mirtel.test');
      await page.getByRole('button', { name: 'Notifiche' }).click();
      const panel = page.getByRole('dialog', { name: 'Notifiche' });
      await expect(panel.getByRole('button', { name: 'Riprova' })).toBeVisible();
      await page.unroute('**/api/v1/companies/*/notifications');
      await panel.getByRole('button', { name: 'Riprova' }).click();
      await expect(panel.getByRole('button', { name: 'Riprova' })).toBeHidden();
      await page.getByRole('link', { name: 'Staff', exact: true }).click();
      await expect(page.getByRole('heading', { level: 1, name: 'Staff' })).toBeVisible();
    });
  }

  test('companies answered with 500', async ({ page, request }) => {
    await page.route('**/api/v1/companies', (route) => route.fulfill({ status: 500, body: '' }));
    await openSignedIn(page, request, 'admin@mirtel.test');
    const picker = page.getByRole('combobox', { name: 'Società attiva' });
    await expect(picker.locator('option')).toHaveText(['Nessuna società']);
    await expect(page.locator('.sidebar__company-name')).toHaveText('Nessuna società');
    await page.getByRole('link', { name: 'Sedi' }).click();
    await expect(page.getByRole('heading', { level: 1, name: 'Sedi' })).toBeVisible();
  });
});

test('the mobile drawer opens from the menu button and closes on navigation', async ({
  page,
  request,
}) => {
  await page.setViewportSize({ width: 800, height: 900 });
  await openSignedIn(page, request, 'admin@mirtel.test');
  const sidebar = page.getByRole('complementary', { name: 'Navigazione' });
  await expect(page.getByRole('combobox', { name: 'Esercizio attivo' })).toHaveCount(0);
  await page.getByRole('button', { name: 'Apri menu' }).click();
  await expect(sidebar.getByRole('button', { name: 'Chiudi menu' })).toBeVisible();
  await sidebar.getByRole('link', { name: 'Turni' }).click();
  await expect(page).toHaveURL(/\/shifts$/);
  await expect(sidebar.getByRole('button', { name: 'Chiudi menu' })).not.toBeInViewport();
});

test('the sidebar collapses to icons and the theme menu switches to dark', async ({
  page,
  request,
}) => {
  await openSignedIn(page, request, 'admin@mirtel.test', '/payments/misc');
  const sidebar = page.getByRole('complementary', { name: 'Navigazione' });
  await expect(sidebar.getByRole('link', { name: 'Varie' })).toHaveAttribute(
    'aria-current',
    'page',
  );
  await sidebar.getByRole('button', { name: 'Comprimi' }).click();
  await expect(sidebar.getByRole('button', { name: 'Espandi sidebar' })).toBeVisible();
  await expect(sidebar.getByText('Persone')).toHaveCount(0);

  await page.getByRole('button', { name: 'Cambia tema' }).click();
  await page.getByRole('menuitemradio', { name: 'Scuro' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
});
