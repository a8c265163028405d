import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';

// The time clock in real Chromium with 20,000 sessions in the active year: the time from
// navigating to /time-clock (cold, with the application's start-up) and from the click on
// the sidebar's "Timbrature" (in the application) until the session rows are painted, and
// the length of the sessions request. Goal: ≤ 300 ms to rows painted.

declare global {
  interface Window {
    rowsPaintedAt: number | null;
    lastClickAt: number;
    watchRows: () => void;
  }
}

/** Page-side probes: the first paint with session rows, and the time of the last click. */
function installProbes() {
  window.rowsPaintedAt = null;
  window.lastClickAt = Number.NaN;
  window.addEventListener(
    'click',
    (event) => {
      window.lastClickAt = event.timeStamp;
    },
    true,
  );
  window.watchRows = () => {
    window.rowsPaintedAt = null;
    const seen = () => document.querySelector('table[aria-label="Presenze"] tbody tr td') !== null;
    const observer = new MutationObserver(() => {
      if (!seen()) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        // A message posted from the frame callback arrives after that frame's paint.
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          window.rowsPaintedAt = performance.now();
        };
        channel.port2.postMessage(null);
      });
    });
    observer.observe(document, { childList: true, subtree: true });
  };
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', () => {
      window.watchRows();
    });
  } else {
    window.watchRows();
  }
}

function summary(all: number[]) {
  const times = all.filter((time) => !Number.isNaN(time));
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const round = (value: number) => Math.round(value * 10) / 10;
  return { runs: times.length, median: round(at(0.5)), p90: round(at(0.9)), max: round(at(1)) };
}

async function rowsPaintedAt(page: Page): Promise<number> {
  await page.waitForFunction(() => window.rowsPaintedAt !== null, undefined, { timeout: 30_000 });
  return page.evaluate(() => window.rowsPaintedAt ?? Number.NaN);
}

async function sessionsRequest(page: Page): Promise<number> {
  return page.evaluate(() => {
    const entries = (
      performance.getEntriesByType('resource') as PerformanceResourceTiming[]
    ).filter((entry) => entry.name.includes('/time-clock/sessions'));
    const last = entries.at(-1);
    return last ? last.responseEnd - last.startTime : Number.NaN;
  });
}

test('time clock with 20,000 sessions this year', async ({ page, request }) => {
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

  const cold: number[] = [];
  const coldRequests: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.goto(`${baseUrl}/time-clock`);
    cold.push(await rowsPaintedAt(page));
    coldRequests.push(await sessionsRequest(page));
  }

  const inApp: number[] = [];
  const requests: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.getByRole('link', { name: 'Sedi' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Sedi' }).waitFor();
    await page.evaluate(() => {
      window.watchRows();
    });
    await page.getByRole('link', { name: 'Timbrature' }).first().click();
    const paintedAt = await rowsPaintedAt(page);
    inApp.push(paintedAt - (await page.evaluate(() => window.lastClickAt)));
    requests.push(await sessionsRequest(page));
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
      },
      null,
      2,
    ),
  );
});
