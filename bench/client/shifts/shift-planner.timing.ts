import { test, type APIRequestContext } from '@playwright/test';
import { apiOf, emitEvent, signInThroughApi } from '../../../e2e/support/api';
import { bearer, createLocation } from '../../../e2e/support/people';
import {
  installPaintProbe,
  lastEventAt,
  lastRequest,
  paintedAfter,
  paintedAt,
  summary,
} from '../support/paint';

// The shift planner in real Chromium with a week of 150 employees and 1,000 shifts (made
// through the API at a new location, so the answers come from the stand-in server): the
// time from the click that shows a week (the sidebar's "Turni", or "Settimana successiva")
// until the grid is painted (its rows around what is visible), and the longest main-thread
// task of a live reload that brings the same week. Goal: the week painted in ≤ 200 ms.

const EMPLOYEES = 150;
const SHIFTS = 1000;

/** Page-side: watch for the painted week, once a grid still on screen from before has gone. */
function watchGrid(rows: number) {
  // The week is drawn when its rows are (a long week only around what is visible).
  window.paintProbe.watch(
    () =>
      document.querySelectorAll('.shifts-grid tbody tr[data-index]').length >= Math.min(rows, 8),
    { afterLeaving: true },
  );
}

function isoDay(from: string, days: number): string {
  const [y = 0, m = 1, d = 1] = from.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

/** The Monday of this week in Rome, where the browser runs. */
function thisMonday(): string {
  const today = new Intl.DateTimeFormat('en-CA', { timeZone: 'Europe/Rome' }).format(new Date());
  const [y = 0, m = 1, d = 1] = today.split('-').map(Number);
  const weekday = new Date(Date.UTC(y, m - 1, d)).getUTCDay();
  return isoDay(today, -((weekday + 6) % 7));
}

/** Runs the calls a few at a time. */
async function inBatches<T>(items: T[], size: number, call: (item: T) => Promise<unknown>) {
  for (let start = 0; start < items.length; start += size) {
    await Promise.all(items.slice(start, start + size).map(call));
  }
}

/**
 * A new location of the company with one work area, 150 employees assigned to it and 1,000
 * shifts in this week, made through the API as the planner's users would.
 */
async function bigWeek(request: APIRequestContext, token: string, companyId: string) {
  const api = apiOf(request);
  const tag = String(Date.now()).slice(-7);
  const company = `/companies/${companyId}`;
  const storeId = await createLocation(request, token, companyId, {
    code: `BENCH-${tag}`,
    name: `Sede benchmark ${tag}`,
  });
  const location = `${company}/locations/${storeId}`;
  await api.succeed('POST', `${location}/work-areas`, {
    token,
    json: { code: 'BAR', name: 'Bar', sortOrder: 10, isActive: true },
  });
  const [area] = await api.read<{ id: string }[]>(`${location}/work-areas`, token);
  const employeeIds: string[] = [];
  await inBatches(
    Array.from({ length: EMPLOYEES }, (_, index) => index),
    10,
    async (index) => {
      const created = await api.succeed<{ id: string }>('POST', `${company}/employees`, {
        token,
        json: {
          employeeCode: `B${tag}-${String(index).padStart(3, '0')}`,
          firstName: `Nome${String(index)}`,
          lastName: `Cognome${String(index % 37)}`,
          jobTitle: 'Barista',
          status: 'active',
          storeIds: [storeId],
        },
      });
      employeeIds[index] = created.id;
    },
  );
  const monday = thisMonday();
  await inBatches(
    Array.from({ length: SHIFTS }, (_, index) => index),
    10,
    (index) => {
      const night = index % 9 === 0;
      return api.succeed('POST', `${company}/shifts`, {
        token,
        json: {
          storeId,
          employeeId: employeeIds[index % EMPLOYEES],
          shiftDate: isoDay(monday, Math.floor(index / EMPLOYEES) % 7),
          startTime: night ? '22:00' : '08:00',
          endTime: night ? '06:00' : '16:30',
          shiftTypeId: null,
          workAreaId: area?.id ?? '',
          breakMinutes: index % 4 === 0 ? 0 : 30,
          notes: null,
        },
      });
    },
  );
  return storeId;
}

test('shift planner with a week of 150 employees and 1,000 shifts', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const get = async <T>(path: string) =>
    (await (
      await request.get(`${baseUrl}/api/v1${path}`, { headers: bearer(session.token) })
    ).json()) as T;
  const companies = await get<{ id: string; name: string }[]>('/companies');
  const company = companies.find((c) => c.name === 'Bar Centrale');
  if (!company) throw new Error('no demo company Bar Centrale');
  const storeId = await bigWeek(request, session.token, company.id);

  await page.addInitScript(installPaintProbe);
  await page.goto(`${baseUrl}/login`);
  await page.evaluate(
    ([token, companyId, storeId]) => {
      localStorage.setItem('mirtel.token', token);
      localStorage.setItem('mirtel.activeCompanyId', companyId);
      localStorage.setItem('mirtel.activeStoreId', storeId);
    },
    [session.token, company.id, storeId] as const,
  );
  await page.goto(`${baseUrl}/staff`);
  await page.getByRole('heading', { level: 1, name: 'Staff' }).waitFor();

  // In the application: from the click on the sidebar's "Turni" to the painted week.
  const inApp: number[] = [];
  const requestLengths: number[] = [];
  const answerToPaint: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.getByRole('link', { name: 'Staff' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Staff' }).waitFor();
    await page.evaluate(watchGrid, EMPLOYEES);
    await page.getByRole('link', { name: 'Turni' }).first().click();
    const painted = await paintedAt(page);
    inApp.push(painted - (await lastEventAt(page, 'click')));
    // Where the time went: the week's request, and its answer until the painted grid.
    const load = await lastRequest(page, '/shifts?');
    if (load) {
      requestLengths.push(load.end - load.start);
      answerToPaint.push(painted - load.end);
    }
  }
  const shown = await page.locator('.shifts-shift').count();
  const rowsDrawn = await page.locator('.shifts-grid tbody tr[data-index]').count();

  // Week navigation: from the click on "Settimana successiva" / "precedente" to the painted week.
  const weekChange: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.evaluate(watchGrid, EMPLOYEES);
    await page
      .getByRole('button', {
        name: run % 2 === 0 ? 'Settimana successiva' : 'Settimana precedente',
      })
      .click();
    weekChange.push(await paintedAfter(page, 'click'));
  }

  // The longest main-thread task of a live reload (a shift changed elsewhere): the same week
  // loaded and drawn again, until 500 ms after the answer.
  const reloadBlocking: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.evaluate(() => {
      const longest = { ms: 0 };
      (window as unknown as { longest: typeof longest }).longest = longest;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) longest.ms = Math.max(longest.ms, entry.duration);
      }).observe({ type: 'longtask' });
    });
    const answered = page.waitForResponse((r) => r.url().includes('/shifts?'));
    await emitEvent(request, session.token, {
      kind: 'shift.changed',
      companyId: company.id,
      storeId,
    });
    await answered;
    await page.waitForTimeout(500);
    reloadBlocking.push(
      await page.evaluate(() => (window as unknown as { longest: { ms: number } }).longest.ms),
    );
  }

  const figures = {
    employees: EMPLOYEES,
    shifts: SHIFTS,
    rowsDrawn,
    shiftButtonsDrawn: shown,
    clickTurniToWeekPaintedMs: summary(inApp),
    weekRequestMs: summary(requestLengths),
    weekAnswerToPaintedMs: summary(answerToPaint),
    weekChangeToPaintedMs: summary(weekChange),
    longestTaskOfLiveReloadMs: summary(reloadBlocking),
  };
  console.log(JSON.stringify(figures, null, 2));
});
