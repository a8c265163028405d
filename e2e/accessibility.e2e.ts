import { expect, test, type Page } from '@playwright/test';
import { openSignedIn } from './support/app';
import { expectNoSeriousAxeFindings } from './support/axe';
import { bearer, chooseCompany, companyIdOf } from './support/people';

const COMPANY = 'Bar Centrale';
/** Its closed location: the list and the detail show it with the muted "Chiuso" marks. */
const CLOSED_LOCATION = 'Chiosco Giardini Margherita';

async function signedInAt(page: Page, request: Parameters<typeof openSignedIn>[1], path: string) {
  const session = await openSignedIn(page, request, 'owner@mirtel.test', path);
  await chooseCompany(page, COMPANY);
  return session;
}

for (const colorScheme of ['light', 'dark'] as const) {
  test.describe(`${colorScheme} theme`, () => {
    test.use({ colorScheme, viewport: { width: 1440, height: 900 } });

    test('sign-in screen', async ({ page }) => {
      await page.goto('/login');
      await expect(page.getByLabel('Email')).toBeVisible();
      await expect(page.locator('html')).toHaveAttribute('data-theme', colorScheme);
      await expectNoSeriousAxeFindings(page);
    });

    test('frame and search dialog', async ({ page, request }) => {
      await signedInAt(page, request, '/');
      await expect(page.locator('html')).toHaveAttribute('data-theme', colorScheme);
      await expectNoSeriousAxeFindings(page);
      await page.keyboard.press('Control+k');
      const dialog = page.getByRole('dialog', { name: 'Ricerca globale' });
      await expect(dialog.getByRole('option').first()).toBeVisible();
      await expectNoSeriousAxeFindings(page, { include: '.search-dialog' });
    });

    test('staff directory and employee dialog', async ({ page, request }) => {
      await signedInAt(page, request, '/staff');
      await expect(page.locator('article').first()).toBeVisible();
      await expectNoSeriousAxeFindings(page);
      await page.getByRole('button', { name: 'Nuovo dipendente' }).first().click();
      const dialog = page.getByRole('dialog', { name: 'Nuovo dipendente' });
      await expect(dialog).toBeVisible();
      await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });
    });

    test('shift planner with a week of shifts and the shift dialog', async ({ page, request }) => {
      await signedInAt(page, request, '/shifts');
      await page
        .getByRole('combobox', { name: 'Sede' })
        .selectOption({ label: 'Bar Centrale Piazza Maggiore' });
      await expect(
        page.getByRole('button', { name: /^\d\d:\d\d-\d\d:\d\d/ }).first(),
      ).toBeVisible();
      await expectNoSeriousAxeFindings(page);
      await page
        .getByRole('button', { name: /^\d\d:\d\d-\d\d:\d\d/ })
        .first()
        .click();
      await expect(page.getByRole('dialog', { name: 'Modifica turno' })).toBeVisible();
      await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });
    });

    test('time clock and the manual punch dialog', async ({ page, request }) => {
      await signedInAt(page, request, '/time-clock');
      await expect(page.getByRole('table', { name: 'Presenze' })).toBeVisible();
      await expectNoSeriousAxeFindings(page);
      await page.getByRole('button', { name: 'Timbratura manuale' }).click();
      await expect(page.getByRole('dialog', { name: 'Timbratura manuale' })).toBeVisible();
      await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });
      await page.getByRole('button', { name: 'Annulla' }).click();
      await page.getByRole('tab', { name: 'Dispositivi' }).click();
      await expect(page.getByRole('table', { name: 'Dispositivi' })).toBeVisible();
      await expectNoSeriousAxeFindings(page);
    });

    test('locations and one closed location', async ({ page, request }) => {
      const session = await signedInAt(page, request, '/locations');
      await expect(page.locator('article').filter({ hasText: CLOSED_LOCATION })).toBeVisible();
      await expectNoSeriousAxeFindings(page);

      const companyId = await companyIdOf(request, session.token, COMPANY);
      const list = await request.get(`/api/v1/companies/${companyId}/locations`, {
        headers: bearer(session.token),
      });
      const closed = ((await list.json()) as { id: string; name: string }[]).find(
        (l) => l.name === CLOSED_LOCATION,
      );
      expect(closed, `the demo data has no location "${CLOSED_LOCATION}"`).toBeDefined();
      await page.goto(`/locations/${encodeURIComponent(closed?.id ?? '')}`);
      await expect(page.getByRole('heading', { level: 1, name: CLOSED_LOCATION })).toBeVisible();
      await expect(
        page
          .getByText('Nessun turno definito.', { exact: false })
          .or(page.getByRole('heading', { name: 'Turni della sede' }))
          .first(),
      ).toBeVisible();
      await expectNoSeriousAxeFindings(page);
    });
  });
}

test('the pressed "Tutti" keeps its focus ring', async ({ page, request }) => {
  await signedInAt(page, request, '/staff');
  const attivi = page.getByRole('button', { name: 'Attivi', exact: true });
  const tutti = page.getByRole('button', { name: 'Tutti', exact: true });
  await attivi.focus();
  await page.keyboard.press('Tab');
  await expect(tutti).toBeFocused();
  await page.keyboard.press('Space');
  await expect(tutti).toHaveAttribute('aria-pressed', 'true');
  const shadow = await tutti.evaluate((el) => getComputedStyle(el).boxShadow);
  // The light theme's focus ring colour, not only the card shadow of a pressed item.
  expect(shadow).toContain('rgba(99, 91, 255, 0.35)');
});
