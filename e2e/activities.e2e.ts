import { expect, test, type APIRequestContext, type Page } from '@playwright/test';
import { apiOf, signInThroughApi } from './support/api';
import { openSignedIn } from './support/app';
import { expectNoSeriousAxeFindings } from './support/axe';
import { chooseCompany, companyIdOf, uniqueTag } from './support/people';
import { createActivity, localDay } from './support/records';

const previousYear = String(new Date().getFullYear() - 1);

test('a plain member’s done switch is refused and put back with the message', async ({
  page,
  request,
}) => {
  const owner = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, owner.token, 'Caffè del Lago');
  const title = `Controllo frigo ${uniqueTag()}`;
  await createActivity(request, owner.token, {
    companyId,
    title,
    dueDate: localDay(),
    priority: 'medium',
  });

  await openSignedIn(page, request, 'member@mirtel.test', '/activities');
  const box = page.getByRole('checkbox', { name: `Completa ${title}` });
  await expect(box).not.toBeChecked();
  await box.click();
  await expect(page.getByRole('alert')).toHaveText("Impossibile aggiornare l'attività. Riprova.");
  await expect(box).not.toBeChecked();

  // The detail is read-only for the member.
  await page.getByRole('button', { name: new RegExp(title) }).click();
  await expect(page.getByRole('heading', { name: title })).toBeVisible();
  await expect(page.getByText('Sola lettura')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Segna completata' })).toHaveCount(0);
});

/** Five activities on 10 December of last year in Bar Centrale, a month the demo leaves empty. */
async function busyDay(request: APIRequestContext, token: string, tag: string) {
  const companyId = await companyIdOf(request, token, 'Bar Centrale');
  const dueDate = `${previousYear}-12-10`;
  const day = [
    ['medium', `Uno ${tag}`],
    ['high', `Fatta ${tag}`],
    ['low', `Bassa ${tag}`],
    ['medium', `Due ${tag}`],
    ['high', `Alta ${tag}`],
  ] as const;
  const ids: string[] = [];
  for (const [priority, title] of day) {
    ids.push(await createActivity(request, token, { companyId, title, dueDate, priority }));
  }
  return ids;
}

async function openLastDecember(page: Page) {
  await page.getByRole('combobox', { name: 'Esercizio attivo' }).selectOption(previousYear);
  await page.getByRole('button', { name: 'Calendario' }).click();
  await expect(page.getByRole('heading', { name: `Dicembre ${previousYear}` })).toBeVisible();
}

test('a busy calendar day shows three chips, "+2 altre" and the day dialog', async ({
  page,
  request,
}) => {
  const tag = uniqueTag();
  const owner = await openSignedIn(page, request, 'owner@mirtel.test', '/activities');
  await chooseCompany(page, 'Bar Centrale');
  const ids = await busyDay(request, owner.token, tag);
  // The one done activity sinks to the end of its day.
  const done = ids[1] ?? '';
  await apiOf(request).succeed('PATCH', `/activities/${done}`, {
    token: owner.token,
    json: { isDone: true },
  });
  await page.reload();
  await openLastDecember(page);

  const cell = page
    .getByRole('gridcell')
    .filter({ has: page.getByRole('button', { name: `Crea attività il 10 dic ${previousYear}` }) });
  await expect(cell.locator('.activity-chip')).toHaveText([
    `Alta ${tag}`,
    `Bassa ${tag}`,
    `Uno ${tag}`,
  ]);
  await cell.getByRole('button', { name: '+2 altre' }).click();
  const dialog = page.getByRole('dialog', { name: `Attività del 10 dic ${previousYear}` });
  await expect(dialog.getByRole('listitem')).toHaveText([
    `Alta ${tag}Non assegnato · Alta`,
    `Bassa ${tag}Non assegnato · Bassa`,
    `Uno ${tag}Non assegnato · Media`,
    `Due ${tag}Non assegnato · Media`,
    `Fatta ${tag}Non assegnato · Alta`,
  ]);
  await dialog.getByRole('button', { name: new RegExp(`^Due ${tag}`) }).click();
  await expect(page.getByRole('heading', { name: `Due ${tag}` })).toBeVisible();
  await expect(page).toHaveURL(new RegExp(`/activities/${ids[3] ?? ''}$`));
});

test('a day of the neighbouring month creates on its own date', async ({ page, request }) => {
  const tag = uniqueTag();
  await openSignedIn(page, request, 'owner@mirtel.test', '/activities');
  await chooseCompany(page, 'Bar Centrale');
  await openLastDecember(page);
  // December's grid ends in January of the current year.
  const year = String(Number(previousYear) + 1);
  await page.getByRole('button', { name: `Crea attività il 04 gen ${year}` }).click();
  const dialog = page.getByRole('dialog', { name: 'Nuova attività' });
  await expect(dialog.getByRole('textbox', { name: 'Scadenza' })).toHaveValue(`04/01/${year}`);
  await dialog.getByLabel('Titolo').fill(`Gennaio ${tag}`);
  await dialog.getByRole('button', { name: 'Crea attività' }).click();
  await expect(dialog).toBeHidden();
  // It belongs to the current fiscal year, not to the one shown.
  await page.getByRole('combobox', { name: 'Esercizio attivo' }).selectOption(year);
  await page.getByRole('button', { name: 'Elenco' }).click();
  await expect(page.getByRole('button', { name: new RegExp(`Gennaio ${tag}`) })).toContainText(
    `04 gen ${year}`,
  );
});

for (const colorScheme of ['light', 'dark'] as const) {
  test.describe(`${colorScheme} theme`, () => {
    test.use({ colorScheme, viewport: { width: 1440, height: 900 } });

    test('activities list, calendar, day dialog and detail pass the accessibility check', async ({
      page,
      request,
    }) => {
      // Three full-page checks.
      test.slow();
      await openSignedIn(page, request, 'owner@mirtel.test', '/activities');
      await chooseCompany(page, 'Bar Centrale');
      await expect(page.getByRole('checkbox').first()).toBeVisible();
      await expectNoSeriousAxeFindings(page);

      await page.getByRole('button', { name: 'Calendario' }).click();
      // The demo's today holds five activities.
      await page
        .getByRole('button', { name: /^\+\d+ altre$/ })
        .first()
        .click();
      const day = page.getByRole('dialog', { name: /^Attività del / });
      await expect(day).toBeVisible();
      await expectNoSeriousAxeFindings(page);
      await day.getByRole('listitem').first().getByRole('button').click();
      await expect(page.getByText('Stato e tempi')).toBeVisible();
      await expectNoSeriousAxeFindings(page);
    });
  });
}
