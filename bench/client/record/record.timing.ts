import { test, type Page, type Route } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf, createEmployee } from '../../../e2e/support/people';
import { installPaintProbe, lastEventAt, paintedAt, summary } from '../support/paint';

// The employee record in real Chromium with 500 payment-history rows and 200 documents: the
// time from navigating to /staff/{id} (cold, with the application's start-up) and from the
// click on the employee's name in the directory (in the application) until every section is
// painted with its content. Goal: ≤ 300 ms. The history and the documents are answered by the
// page's own request routing (the same answers every run), the rest by the stand-in server.

const HISTORY_ROWS = 500;
const DOCUMENTS = 200;

/** Page-side: watch for the first paint with every section filled (from the page's start, too). */
function watchRecord(documents: number) {
  window.paintProbe.watch(() => {
    const grid = document.querySelector('.record-grid');
    return (
      grid !== null &&
      grid.querySelector('.ui-skeleton') === null &&
      grid.querySelector('.record-history tbody tr') !== null &&
      grid.querySelectorAll('.record-document').length === documents &&
      grid.querySelector('.record-tile__value') !== null
    );
  });
}

/** When the last of the record's answers arrived, on the page's clock. */
async function lastAnswerAt(page: Page): Promise<number> {
  return page.evaluate(() => {
    const ends = (performance.getEntriesByType('resource') as PerformanceResourceTiming[])
      .filter((entry) => entry.name.includes('/api/v1/companies/'))
      .map((entry) => entry.responseEnd);
    return ends.length === 0 ? Number.NaN : Math.max(...ends);
  });
}

const year = new Date().getFullYear();
const month = (index: number) => String((index % 12) + 1).padStart(2, '0');

const history = {
  payroll: Array.from({ length: HISTORY_ROWS - 100 }, (_, index) => ({
    period: `${String(year)}-${month(index)}-01`,
    paymentType: ['salary', 'advance', 'reimbursement'][index % 3],
    reference: `Pagamento ${String(index)}`,
    batchStatus: index % 4 === 0 ? 'paid' : null,
    netCents: 100000 + index,
    paymentStatus: index % 5 === 0 ? 'pending' : null,
    status: 'paid',
  })),
  extras: Array.from({ length: 100 }, (_, index) => ({
    itemDate: `${String(year)}-${month(index)}-15`,
    kind: ['bonus', 'gettone', 'holiday', 'fixed'][index % 4],
    note: index % 2 === 0 ? `Nota ${String(index)}` : null,
    amountCents: 2500,
    status: index % 3 === 0 ? 'pending' : 'paid',
  })),
  totals: { paidCents: 40_000_000, pendingCents: 1_250_000 },
};

const documents = Array.from({ length: DOCUMENTS }, (_, index) => ({
  id: `bench-doc-${String(index)}`,
  title: `Busta paga ${String(index)}`,
  description: index % 2 === 0 ? 'Documento di prova' : null,
  category: ['payslip', 'contract', 'tax', 'certificate', 'other'][index % 5],
  documentDate: `${String(year)}-${month(index)}-28`,
  fileSize: 1024 * (index + 1),
  fileName: `busta-${String(index)}.pdf`,
  uploadedByName: 'Owner Demo',
}));

const profile = {
  taxCode: 'RSSMRA80A01F205X',
  address: 'Via Roma 1, Milano',
  emergencyContactName: 'Anna Rossi',
  iban: 'IT60X0542811101000000123456',
  ibanVerifiedAt: new Date().toISOString(),
  monthlyRateCents: 150000,
  shiftHoursMinutes: 480,
  updatedAt: new Date().toISOString(),
};

const payProfile = {
  scheme: 'mixed',
  monthlyAmountCents: 120000,
  dailyBonusCents: 1500,
  payFrequency: 'monthly',
  payDay: 10,
  validFrom: `${String(year)}-01-01`,
  validTo: null,
  notes: null,
};

const json = (route: Route, body: unknown) =>
  route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(body) });

test('employee record with 500 history rows and 200 documents', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');
  const tag = String(Date.now()).slice(-7);
  const employeeId = await createEmployee(request, session.token, companyId, {
    employeeCode: `B${tag}`,
    firstName: 'Bench',
    lastName: `Scheda ${tag}`,
  });

  await page.route('**/api/v1/companies/*/payments/employees/*/payment-history*', (route) =>
    json(route, history),
  );
  await page.route('**/api/v1/companies/*/staff-documents?*', (route) => json(route, documents));
  await page.route('**/api/v1/companies/*/employees/*/profile', (route) => json(route, profile));
  await page.route('**/api/v1/companies/*/employees/*/pay-profile', (route) =>
    json(route, payProfile),
  );

  await page.addInitScript(installPaintProbe);
  await page.addInitScript(watchRecord, DOCUMENTS);
  await page.goto(`${baseUrl}/login`);
  await page.evaluate(
    ([token, company]) => {
      localStorage.setItem('mirtel.token', token);
      localStorage.setItem('mirtel.activeCompanyId', company);
    },
    [session.token, companyId] as const,
  );

  const cold: number[] = [];
  const coldAfterData: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.goto(`${baseUrl}/staff/${encodeURIComponent(employeeId)}`);
    const painted = await paintedAt(page);
    cold.push(painted);
    coldAfterData.push(painted - (await lastAnswerAt(page)));
  }

  const inApp: number[] = [];
  const afterData: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.evaluate(() => {
      performance.clearResourceTimings();
    });
    await page.getByRole('button', { name: 'Torna allo staff' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Staff' }).waitFor();
    await page.getByRole('searchbox', { name: 'Cerca dipendente' }).fill(tag);
    const name = page.getByRole('button', { name: `Bench Scheda ${tag}` });
    await name.waitFor();
    await page.evaluate(watchRecord, DOCUMENTS);
    await name.click();
    const painted = await paintedAt(page);
    inApp.push(painted - (await lastEventAt(page, 'click')));
    afterData.push(painted - (await lastAnswerAt(page)));
  }

  const drawn = {
    historyRowsOnPage: await page.locator('.record-history tbody tr').count(),
    documents: await page.locator('.record-document').count(),
  };
  console.log(
    JSON.stringify(
      {
        drawn,
        coldNavigationToSectionsMs: summary(cold),
        coldLastAnswerToSectionsMs: summary(coldAfterData),
        clickToSectionsMs: summary(inApp),
        lastAnswerToSectionsMs: summary(afterData),
      },
      null,
      2,
    ),
  );
});
