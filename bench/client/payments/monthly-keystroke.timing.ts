import { test, type APIRequestContext, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { companyIdOf } from '../../../e2e/support/people';
import { installPaintProbe, summary } from '../support/paint';

// The staff payment wizard's "Busta paga mensile" with 2,000 employees in real Chromium:
// the time from a keystroke in one employee's amount until the frame that shows it is
// painted (total and field updated). Goal: ≤ 16 ms. The month's preview comes from the
// stand-in server, started with 2,000 more employees of Bar Centrale. The same keystrokes in
// the one-payment form are measured too, as the reference of what a keystroke costs on this
// machine as loaded now: the difference is what the 2,000 entries add.

const EMPLOYEES = 2000;

declare global {
  interface Window {
    keyTimes: number[];
  }
}

/** Page-side: for each key pressed, keydown → the paint after the resulting render. */
function watchKeys() {
  window.keyTimes = [];
  window.addEventListener(
    'keydown',
    (event) => {
      const pressedAt = event.timeStamp;
      window.paintProbe.afterPaint((at) => {
        window.keyTimes.push(at - pressedAt);
      });
    },
    true,
  );
}

/** The staff payments page of Bar Centrale with the wizard open on its kinds. */
async function openWizard(page: Page, request: APIRequestContext) {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');
  await page.addInitScript(installPaintProbe);
  await page.addInitScript(watchKeys);
  await page.goto(`${baseUrl}/login`);
  await page.evaluate(
    ([token, company]) => {
      localStorage.setItem('mirtel.token', token);
      localStorage.setItem('mirtel.activeCompanyId', company);
    },
    [session.token, companyId] as const,
  );
  await page.goto(`${baseUrl}/payments/staff`);
  await page.getByRole('button', { name: 'Fai pagamento' }).first().click();
}

/**
 * 15 keys (digits and a Backspace every fifth) typed at the end of the focused field.
 * Fails unless every key reached that field: keys typed into nothing cost nothing.
 */
async function typeAndTime(page: Page): Promise<number[]> {
  await page.keyboard.press('End');
  const field = () =>
    page.evaluate(() => {
      const active = document.activeElement;
      return active instanceof HTMLInputElement
        ? `${active.getAttribute('aria-label') ?? active.id}: ${active.value}`
        : `no field (${active?.tagName ?? 'nothing'})`;
    });
  let expected = await field();
  // The End key's own figure comes in with the next paint: start counting after it.
  await page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        window.paintProbe.afterPaint(() => {
          window.keyTimes = [];
          resolve();
        });
      }),
  );
  for (let key = 0; key < 15; key += 1) {
    const backspace = key % 5 === 4;
    await page.keyboard.press(backspace ? 'Backspace' : String(key % 10));
    expected = backspace ? expected.slice(0, -1) : `${expected}${String(key % 10)}`;
    await page.waitForFunction((count) => window.keyTimes.length >= count, key + 1);
  }
  const typed = await field();
  if (typed !== expected) throw new Error(`the keys went astray: "${typed}", not "${expected}"`);
  return page.evaluate(() => window.keyTimes);
}

test('one keystroke in a monthly amount with 2,000 employees', async ({ page, request }) => {
  await openWizard(page, request);
  const previewAnswer = page.waitForResponse((r) => r.url().includes('/payroll-preview?'));
  await page.getByRole('button', { name: /Busta paga mensile/ }).click();
  const employees = ((await (await previewAnswer).json()) as { employees: unknown[] }).employees
    .length;
  await page.locator('.pay-monthly input[aria-label^="Importo "]').first().waitFor();
  const times: number[] = [];
  for (const at of [0, 999, 1998]) {
    // The list draws only what is near its visible part: scroll the entry into it first.
    await page.evaluate((fraction) => {
      const list = document.querySelector('.pay-monthly');
      if (list) list.scrollTop = fraction * list.scrollHeight;
    }, at / EMPLOYEES);
    // An entry drawn near that place (the list draws only what is near its visible part).
    const field = page.locator('.pay-monthly input[aria-label^="Importo "]').nth(2);
    await page.waitForTimeout(500);
    await field.click();
    times.push(...(await typeAndTime(page)));
  }
  console.log(JSON.stringify({ employees, keystrokeToPaintMs: summary(times) }, null, 2));
});

test('reference: the same keystrokes in the one-payment form', async ({ page, request }) => {
  await openWizard(page, request);
  await page.getByRole('button', { name: /Pagamento singolo/ }).click();
  const times: number[] = [];
  for (let round = 0; round < 3; round += 1) {
    await page.getByLabel('Importo', { exact: true }).click();
    times.push(...(await typeAndTime(page)));
  }
  console.log(JSON.stringify({ singleForm: { keystrokeToPaintMs: summary(times) } }, null, 2));
});
