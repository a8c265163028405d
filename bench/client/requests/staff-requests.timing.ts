import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';
import { installPaintProbe, lastEventAt, lastRequest, paintedAt, summary } from '../support/paint';

// Staff requests in real Chromium with 5,000 requests in the active year: the time from
// choosing "Tutte" in the status filter until the rows of every state are painted, and the
// length of that list's request. Goal: ≤ 200 ms to rows painted. The newest requests are
// drawn while the rest of the answer arrives (the list is busy meanwhile): the time until
// the whole list is in is measured too.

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
// The card holding the list is busy while only its leading requests are in.
const LEADING_ONLY = '.requests-card[aria-busy="true"]';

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
    // Where the time went: until the request starts, the request, its answer until the paint
    // (the first rows may be drawn before the request ends: its entry is read once it has).
    await page.locator(LEADING_ONLY).waitFor({ state: 'detached' });
    const load = await listRequest(page, painted);
    waits.push(load.wait);
    requests.push(load.length);
    answerToPaint.push(load.toPaint);
    await filter.selectOption('pending');
    await page.locator(ANSWERED_ROW).first().waitFor({ state: 'detached' });
  }

  const wholeList: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.locator(PENDING_ONLY).first().waitFor();
    await page.evaluate(
      ([answered, leading]) => {
        window.paintProbe.watch(
          () =>
            document.querySelector(answered) !== null && document.querySelector(leading) === null,
        );
      },
      [ANSWERED_ROW, LEADING_ONLY] as const,
    );
    await filter.selectOption('all');
    wholeList.push((await paintedAt(page)) - (await lastEventAt(page, 'change')));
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
        allToWholeListMs: summary(wholeList),
      },
      null,
      2,
    ),
  );
});
