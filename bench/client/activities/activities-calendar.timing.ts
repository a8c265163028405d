import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';
import { installPaintProbe, paintedAfter, summary } from '../support/paint';

// The activities calendar in real Chromium with 3,000 activities in the active year (about
// eight a day): the time from the click on "Mese successivo" or "Mese precedente" until the
// new month is painted. Goal: ≤ 50 ms.

async function switchMonth(page: Page, button: string): Promise<number> {
  // The new month is on screen when the title's text changes.
  await page.evaluate(() => {
    const title = () => document.querySelector('.activities-calendar__title')?.textContent ?? '';
    const before = title();
    window.paintProbe.watch(() => title() !== before, { characterData: true });
  });
  await page.getByRole('button', { name: button }).click();
  return paintedAfter(page, 'click');
}

test('activities calendar with 3,000 activities this year', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');

  await page.addInitScript(installPaintProbe);
  await page.goto(`${baseUrl}/login`);
  await page.evaluate(
    ([token, company]) => {
      localStorage.setItem('mirtel.token', token);
      localStorage.setItem('mirtel.activeCompanyId', company);
    },
    [session.token, companyId] as const,
  );
  await page.goto(`${baseUrl}/activities`);
  await page.getByRole('checkbox').first().waitFor();
  const listed = await page.getByRole('checkbox').count();
  await page.getByRole('button', { name: 'Calendario' }).click();
  await page.locator('.activities-calendar__title').waitFor();

  const switches: number[] = [];
  for (let run = 0; run < 10; run += 1) switches.push(await switchMonth(page, 'Mese successivo'));
  for (let run = 0; run < 10; run += 1) switches.push(await switchMonth(page, 'Mese precedente'));
  const chips = await page.locator('.activity-chip').count();

  console.log(
    JSON.stringify(
      { listedActivities: listed, chipsInLastMonth: chips, monthSwitchMs: summary(switches) },
      null,
      2,
    ),
  );
});
