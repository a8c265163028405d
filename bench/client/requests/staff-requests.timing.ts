import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';

// Staff requests in real Chromium with 5,000 requests in the active year: the time from
// choosing "Tutte" in the status filter until the rows of every state are painted, and the
// length of that list's request. Goal: ≤ 200 ms to rows painted.

declare global {
  interface Window {
    filterChangedAt: number;
    rowsPaintedAt: number | null;
    watchFor: (selector: string) => void;
  }
}

/** Page-side probes: the time of the last filter change and the first paint showing `selector`. */
function installProbes() {
  window.filterChangedAt = Number.NaN;
  window.rowsPaintedAt = null;
  window.addEventListener(
    'change',
    (event) => {
      window.filterChangedAt = event.timeStamp;
    },
    true,
  );
  window.watchFor = (selector: string) => {
    window.rowsPaintedAt = null;
    const seen = () => document.querySelector(selector) !== null;
    const painted = () => {
      requestAnimationFrame(() => {
        // A message posted from the frame callback arrives after that frame's paint.
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          window.rowsPaintedAt = performance.now();
        };
        channel.port2.postMessage(null);
      });
    };
    const observer = new MutationObserver(() => {
      if (!seen()) return;
      observer.disconnect();
      painted();
    });
    observer.observe(document, { childList: true, subtree: true });
  };
}

function summary(all: number[]) {
  const times = all.filter((time) => !Number.isNaN(time));
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const round = (value: number) => Math.round(value * 10) / 10;
  return { runs: times.length, median: round(at(0.5)), p90: round(at(0.9)), max: round(at(1)) };
}

async function paintedAfterChange(page: Page): Promise<number> {
  await page.waitForFunction(() => window.rowsPaintedAt !== null, undefined, { timeout: 30_000 });
  return page.evaluate(() => (window.rowsPaintedAt ?? Number.NaN) - window.filterChangedAt);
}

async function listRequest(page: Page): Promise<number> {
  return page.evaluate(() => {
    const entries = (
      performance.getEntriesByType('resource') as PerformanceResourceTiming[]
    ).filter((entry) => entry.name.includes('/staff-requests?from='));
    const last = entries.at(-1);
    return last ? last.responseEnd - last.startTime : Number.NaN;
  });
}

// Rows of answered requests: the pending filter shows none.
const ANSWERED_ROW = 'ul[aria-label="Richieste"] .ui-badge--success';
const PENDING_ONLY = 'ul[aria-label="Richieste"] li';

test('staff requests with 5,000 requests this year', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');

  await page.addInitScript(installProbes);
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
  const requests: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.locator(PENDING_ONLY).first().waitFor();
    await page.evaluate((selector) => {
      window.watchFor(selector);
    }, ANSWERED_ROW);
    await filter.selectOption('all');
    all.push(await paintedAfterChange(page));
    requests.push(await listRequest(page));
    await filter.selectOption('pending');
    await page.locator(ANSWERED_ROW).first().waitFor({ state: 'detached' });
  }

  await filter.selectOption('all');
  await page.locator(ANSWERED_ROW).first().waitFor();
  const drawn = await page.locator(PENDING_ONLY).count();
  console.log(
    JSON.stringify(
      { drawnRows: drawn, allToRowsMs: summary(all), listRequestMs: summary(requests) },
      null,
      2,
    ),
  );
});
