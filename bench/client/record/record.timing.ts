import { test, type APIRequestContext, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { bearer, companyIdOf, employeesOf } from '../../../e2e/support/people';
import { installPaintProbe, lastEventAt, paintedAt, summary } from '../support/paint';

// The employee record in real Chromium with 500 payment-history rows and 200 documents: the
// time from navigating to /staff/{id} (cold, with the application's start-up) and from the
// click on the employee's name in the directory (in the application) until every section is
// painted with its content. Goal: ≤ 300 ms. Everything comes from the stand-in server: it
// generates one extra employee of Bar Centrale with the ledger entries of the year
// (global-setup.ts: 540 over the last twelve months, about 500 of them in the fiscal year the
// page shows), and the documents are uploaded before the timing starts.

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

/** Uploads the documents of the record, small files of a few kilobytes each. */
async function uploadDocuments(
  request: APIRequestContext,
  baseUrl: string,
  token: string,
  companyId: string,
  employeeId: string,
) {
  const categories = ['payslip', 'contract', 'tax', 'certificate', 'other'];
  const year = new Date().getFullYear();
  for (let index = 0; index < DOCUMENTS; index += 1) {
    const answer = await request.post(`${baseUrl}/api/v1/companies/${companyId}/staff-documents`, {
      headers: bearer(token),
      multipart: {
        employeeId,
        title: `Busta paga ${String(index)}`,
        description: index % 2 === 0 ? 'Documento di prova' : '',
        category: categories[index % categories.length] ?? 'other',
        documentDate: `${String(year)}-${String((index % 12) + 1).padStart(2, '0')}-01`,
        file: {
          name: `busta-${String(index)}.pdf`,
          mimeType: 'application/pdf',
          buffer: Buffer.alloc(1024 * ((index % 8) + 1), index % 256),
        },
      },
    });
    if (!answer.ok())
      throw new Error(`upload ${String(index)} answered ${String(answer.status())}`);
  }
}

test('employee record with 500 history rows and 200 documents', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');
  // The one generated employee, who holds every generated ledger entry.
  const generated = (await employeesOf(request, session.token, companyId)).find((employee) =>
    employee.employeeCode.startsWith('GEN-'),
  );
  if (generated === undefined) throw new Error('the server generated no employee');
  const employeeId = generated.id;
  const fullName = `${generated.firstName} ${generated.lastName}`;
  await uploadDocuments(request, baseUrl, session.token, companyId, employeeId);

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
    await page.getByRole('searchbox', { name: 'Cerca dipendente' }).fill(generated.employeeCode);
    const name = page.getByRole('button', { name: fullName });
    await name.waitFor();
    await page.evaluate(watchRecord, DOCUMENTS);
    await name.click();
    const painted = await paintedAt(page);
    inApp.push(painted - (await lastEventAt(page, 'click')));
    afterData.push(painted - (await lastAnswerAt(page)));
  }

  const drawn = {
    historyRange: await page
      .getByText(/^\d+–\d+ di \d+$/)
      .first()
      .textContent({ timeout: 2000 })
      .catch(() => null),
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
