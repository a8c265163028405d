import { expect, test, type Page } from '@playwright/test';
import { openSignedIn } from './support/app';
import { expectNoSeriousAxeFindings } from './support/axe';
import { chooseCompany, companyIdOf, uniqueTag } from './support/people';
import { sendStaffRequest, staffAppMessage } from './support/requests';

// Caffè del Lago: its only member who hears of requests is the owner, whose unread count no
// other test relies on (Bar Centrale's manager has an exact count elsewhere).
const COMPANY = 'Caffè del Lago';

/** The owner on the requests screen of the company, loaded and connected to live events. */
async function openRequests(page: Page, request: Parameters<typeof openSignedIn>[1]) {
  const owner = await openSignedIn(page, request, 'owner@mirtel.test', '/staff-requests');
  await chooseCompany(page, COMPANY);
  const companyId = await companyIdOf(request, owner.token, COMPANY);
  await expect(
    page.getByRole('list', { name: 'Richieste' }).or(page.getByText('Nessuna richiesta')),
  ).toBeVisible();
  await expect(page.locator('.live')).toHaveAttribute('data-state', 'fresh');
  return { token: owner.token, companyId };
}

test('a request from the staff app appears live and in the bell, whose link opens it', async ({
  page,
  request,
}) => {
  const { token, companyId } = await openRequests(page, request);
  const reason = `Ferie al lago ${uniqueTag()}`;

  const sent = await sendStaffRequest(request, token, companyId, {
    requestType: 'vacation',
    reason,
  });
  const row = page.getByRole('button').filter({ hasText: reason });
  await expect(row).toContainText('In attesa');
  await expect(row).toContainText('Ferie');

  // Away from the screen, the bell's notice leads back to the request.
  await page.goto('/');
  await page.getByRole('button', { name: /^Notifiche, \d+ non lette$/ }).click();
  const panel = page.getByRole('dialog', { name: 'Notifiche' });
  await panel
    .getByRole('button', { name: /^Nuova richiesta: Ferie/ })
    .filter({ hasText: reason })
    .click();
  const dialog = page.getByRole('dialog', { name: `Ferie · ${sent.employeeName}` });
  await expect(dialog).toContainText(reason);
  // The link's query has left the address, replaced rather than added to the history.
  await expect(page).toHaveURL(/\/staff-requests$/);
});

test('approving with a note puts the note in the chat; the employee’s reply arrives unprompted', async ({
  page,
  request,
}) => {
  const { token, companyId } = await openRequests(page, request);
  const reason = `Visita medica ${uniqueTag()}`;
  const sent = await sendStaffRequest(request, token, companyId, {
    requestType: 'illness',
    reason,
  });
  await page.getByRole('button').filter({ hasText: reason }).click();
  const dialog = page.getByRole('dialog', { name: `Malattia · ${sent.employeeName}` });
  await expect(dialog.getByText('Nessun messaggio.')).toBeVisible();

  await dialog.getByLabel('Nota di risposta').fill('Guarisci presto, turni coperti.');
  await dialog.getByRole('button', { name: 'Approva' }).click();
  const chat = dialog.getByRole('region', { name: 'Chat' });
  await expect(chat).toContainText('Guarisci presto, turni coperti.');
  await expect(dialog.locator('.ui-badge')).toHaveText('Approvata');
  await expect(dialog.getByRole('button', { name: 'Aggiorna chat' })).toBeVisible();
  await expect(dialog.getByRole('button', { name: 'Approva' })).toHaveCount(0);

  await staffAppMessage(request, token, sent.id, 'Grazie mille!');
  await expect(chat).toContainText(`${sent.employeeName} · `);
  await expect(chat).toContainText('Grazie mille!');
  // The list shows pending requests: the answered one has left it.
  await dialog.getByRole('button', { name: 'Chiudi' }).click();
  await expect(page.getByRole('button').filter({ hasText: reason })).toHaveCount(0);
});

for (const colorScheme of ['light', 'dark'] as const) {
  test.describe(`${colorScheme} theme`, () => {
    test.use({ colorScheme, viewport: { width: 1440, height: 900 } });

    test('the requests list and an open request with its chat pass the accessibility check', async ({
      page,
      request,
    }) => {
      const { token, companyId } = await openRequests(page, request);
      const reason = `Acconto ${uniqueTag()}`;
      const sent = await sendStaffRequest(request, token, companyId, {
        requestType: 'advance',
        reason,
      });
      await staffAppMessage(request, token, sent.id, 'Mi servirebbe entro venerdì.');
      const row = page.getByRole('button').filter({ hasText: reason });
      await expect(row).toBeVisible();
      await expectNoSeriousAxeFindings(page);

      await row.click();
      const dialog = page.getByRole('dialog', { name: `Acconto · ${sent.employeeName}` });
      await expect(dialog).toContainText('Mi servirebbe entro venerdì.');
      await expectNoSeriousAxeFindings(page);
    });
  });
}
