import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';
import { installPaintProbe, lastRequest, paintedAfter, paintedAt, summary } from '../support/paint';

// The time clock in real Chromium with 20,000 sessions in the active year: the time from
// navigating to /time-clock (cold, with the application's start-up) and from the click on
// the sidebar's "Timbrature" (in the application) until the session rows are painted, and
// the length of the sessions request. Goal: ≤ 300 ms to rows painted. The leading sessions
// are drawn while the rest of the answer arrives: the time until the whole list is drawn
// (the table counts its rows once it holds more than it draws) is measured too.

const ROWS = 'table[aria-label="Presenze"] tbody tr td';
const WHOLE_LIST = 'table[aria-label="Presenze"][aria-rowcount]';

/** Page-side: watch for the first paint with session rows (from the page's start, too). */
function watchRows(selector: string) {
  window.paintProbe.watch(() => document.querySelector(selector) !== null);
}

/** The length of the sessions request, once it is over (the first rows are drawn before). */
async function sessionsRequest(page: Page): Promise<number> {
  await page.locator(WHOLE_LIST).waitFor();
  const last = await lastRequest(page, '/time-clock/sessions');
  return last ? last.end - last.start : Number.NaN;
}

test('time clock with 20,000 sessions this year', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');

  await page.addInitScript(installPaintProbe);
  await page.addInitScript(watchRows, ROWS);
  await page.goto(`${baseUrl}/login`);
  await page.evaluate(
    ([token, company]) => {
      localStorage.setItem('mirtel.token', token);
      localStorage.setItem('mirtel.activeCompanyId', company);
    },
    [session.token, companyId] as const,
  );

  const cold: number[] = [];
  const coldRequests: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.goto(`${baseUrl}/time-clock`);
    cold.push(await paintedAt(page));
    coldRequests.push(await sessionsRequest(page));
  }

  const inApp: number[] = [];
  const requests: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.getByRole('link', { name: 'Sedi' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Sedi' }).waitFor();
    await page.evaluate(watchRows, ROWS);
    await page.getByRole('link', { name: 'Timbrature' }).first().click();
    inApp.push(await paintedAfter(page, 'click'));
    requests.push(await sessionsRequest(page));
  }

  const wholeList: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.getByRole('link', { name: 'Sedi' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Sedi' }).waitFor();
    await page.evaluate(watchRows, WHOLE_LIST);
    await page.getByRole('link', { name: 'Timbrature' }).first().click();
    wholeList.push(await paintedAfter(page, 'click'));
  }

  const rows = await page.locator('table[aria-label="Presenze"] tbody tr').count();
  console.log(
    JSON.stringify(
      {
        drawnRows: rows,
        coldNavigationToRowsMs: summary(cold),
        coldSessionsRequestMs: summary(coldRequests),
        clickToRowsMs: summary(inApp),
        sessionsRequestMs: summary(requests),
        clickToWholeListMs: summary(wholeList),
      },
      null,
      2,
    ),
  );
});
