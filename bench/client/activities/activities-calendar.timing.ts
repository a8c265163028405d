import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';

// The activities calendar in real Chromium with 3,000 activities in the active year (about
// eight a day): the time from the click on "Mese successivo" or "Mese precedente" until the
// new month is painted. Goal: ≤ 50 ms.

declare global {
  interface Window {
    monthPaintedAt: number | null;
    lastClickAt: number;
    watchMonth: () => void;
  }
}

/** Page-side probes: the paint after the month title changes, and the time of the last click. */
function installProbes() {
  window.monthPaintedAt = null;
  window.lastClickAt = Number.NaN;
  window.addEventListener(
    'click',
    (event) => {
      window.lastClickAt = event.timeStamp;
    },
    true,
  );
  window.watchMonth = () => {
    window.monthPaintedAt = null;
    const title = () => document.querySelector('.activities-calendar__title')?.textContent ?? '';
    const before = title();
    const observer = new MutationObserver(() => {
      if (title() === before) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        // A message posted from the frame callback arrives after that frame's paint.
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          window.monthPaintedAt = performance.now();
        };
        channel.port2.postMessage(null);
      });
    });
    observer.observe(document, { childList: true, subtree: true, characterData: true });
  };
}

function summary(all: number[]) {
  const times = all.filter((time) => !Number.isNaN(time));
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const round = (value: number) => Math.round(value * 10) / 10;
  return { runs: times.length, median: round(at(0.5)), p90: round(at(0.9)), max: round(at(1)) };
}

async function switchMonth(page: Page, button: string): Promise<number> {
  await page.evaluate(() => {
    window.watchMonth();
  });
  await page.getByRole('button', { name: button }).click();
  await page.waitForFunction(() => window.monthPaintedAt !== null, undefined, { timeout: 30_000 });
  return page.evaluate(() => (window.monthPaintedAt ?? Number.NaN) - window.lastClickAt);
}

test('activities calendar with 3,000 activities this year', async ({ page, request }) => {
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
