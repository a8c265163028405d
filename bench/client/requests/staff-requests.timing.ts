import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';
import { installPaintProbe, lastEventAt, lastRequest, paintedAt, summary } from '../support/paint';

// Staff requests in real Chromium with 5,000 requests in the active year: the time from
// choosing "Tutte" in the status filter until the rows of every state are painted, and the
// length of that list's request. Goal: ≤ 200 ms to rows painted.

/** The list's last request: from the change to its start, its length, and its answer to the paint. */
async function listRequest(page: Page, painted: number) {
  const last = await lastRequest(page, '/staff-requests?from=');
  const changed = await lastEventAt(page, 'change');
  return last
    ? { wait: last.start - changed, length: last.end - last.start, toPaint: painted - last.end }
    : { wait: Number.NaN, length: Number.NaN, toPaint: Number.NaN };
}

// Rows of answered requests: the pending filter shows none.
const ANSWERED_ROW = 'ul[aria-label="Richieste"] .ui-badge--success';
const PENDING_ONLY = 'ul[aria-label="Richieste"] li';

test('staff requests with 5,000 requests this year', async ({ page, request }) => {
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
  await page.goto(`${baseUrl}/staff-requests`);
  const filter = page.getByRole('combobox', { name: 'Stato richiesta' });

  const all: number[] = [];
  const waits: number[] = [];
  const requests: number[] = [];
  const answerToPaint: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.locator(PENDING_ONLY).first().waitFor();
    await page.evaluate((selector) => {
      window.paintProbe.watch(() => document.querySelector(selector) !== null);
    }, ANSWERED_ROW);
    await filter.selectOption('all');
    const painted = await paintedAt(page);
    all.push(painted - (await lastEventAt(page, 'change')));
    // Where the time went: until the request starts, the request, its answer until the paint.
    const load = await listRequest(page, painted);
    waits.push(load.wait);
    requests.push(load.length);
    answerToPaint.push(load.toPaint);
    await filter.selectOption('pending');
    await page.locator(ANSWERED_ROW).first().waitFor({ state: 'detached' });
  }

  await filter.selectOption('all');
  await page.locator(ANSWERED_ROW).first().waitFor();
  const drawn = await page.locator(PENDING_ONLY).count();
  console.log(
    JSON.stringify(
      {
        drawnRows: drawn,
        allToRowsMs: summary(all),
        changeToRequestMs: summary(waits),
        listRequestMs: summary(requests),
        answerToRowsMs: summary(answerToPaint),
      },
      null,
      2,
    ),
  );
});
