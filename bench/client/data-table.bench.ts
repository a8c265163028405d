import { readFile, writeFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test, type Page } from '@playwright/test';
import { installPaintProbe, summary } from './support/paint';

// DataTable with 5,000 rows in real Chromium: the time from a key press (or a
// pointer press on a header) until the next frame is painted with the result.
// Goals: one search keystroke ≤ 50 ms, one sort ≤ 100 ms.

const buildDir = fileURLToPath(new URL('../../build/bench-client', import.meta.url));
const origin = 'http://bench.local';
const contentTypes: Record<string, string> = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
};

declare global {
  interface Window {
    benchArm: (startType: string, endType: string) => void;
    benchResult: Promise<number> | null;
  }
}

/** Times from the next `startType` event to the first frame painted after the next `endType`. */
function installProbe() {
  window.benchResult = null;
  window.benchArm = (startType, endType) => {
    window.benchResult = new Promise((resolve) => {
      let start = 0;
      const onStart = (event: Event) => {
        start = event.timeStamp;
        window.removeEventListener(startType, onStart, true);
      };
      const onEnd = () => {
        window.removeEventListener(endType, onEnd, true);
        window.paintProbe.afterPaint((at) => {
          resolve(at - start);
        });
      };
      window.addEventListener(startType, onStart, true);
      window.addEventListener(endType, onEnd, true);
    });
  };
}

async function measure(page: Page, startType: string, endType: string, act: () => Promise<void>) {
  await page.evaluate(
    ([s, e]) => {
      window.benchArm(s, e);
    },
    [startType, endType] as const,
  );
  await act();
  return page.evaluate(() => window.benchResult ?? Promise.resolve(Number.NaN));
}

const footerCount = (page: Page) =>
  page.locator('.ui-table__footer').evaluate((footer) => Number.parseInt(footer.textContent, 10));
const firstName = (page: Page) => page.locator('tbody tr').first().locator('td').nth(1).innerText();

test('DataTable with 5,000 rows: search keystroke and sort', async ({ page }) => {
  await page.route(`${origin}/**`, async (route) => {
    const path = new URL(route.request().url()).pathname;
    const file = join(buildDir, normalize(path === '/' ? '/index.html' : path));
    const body = await readFile(file).catch(() => null);
    if (!body) return route.fulfill({ status: 404 });
    return route.fulfill({
      body,
      headers: { 'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream' },
    });
  });
  await page.addInitScript(installPaintProbe);
  await page.addInitScript(installProbe);

  await page.goto(`${origin}/`);
  await page.waitForFunction(
    () =>
      document.querySelector('.ui-table__footer')?.textContent.startsWith('5000 ') === true &&
      document.querySelectorAll('tbody tr').length > 0,
  );
  const firstDraw = await page.evaluate(() => performance.now());

  // Search: type a word letter by letter, then take it back; every keystroke is timed.
  const search = page.getByRole('searchbox', { name: 'Cerca…' });
  await search.focus();
  const narrowing: number[] = [];
  const widening: number[] = [];
  for (let round = 0; round < 6; round += 1) {
    for (const letter of 'gall') {
      narrowing.push(
        await measure(page, 'keydown', 'input', () =>
          page.keyboard.press(letter === ' ' ? 'Space' : letter),
        ),
      );
    }
    const matching = await footerCount(page);
    if (!(matching > 0 && matching < 5000)) throw new Error(`search kept ${matching} rows`);
    for (let index = 0; index < 4; index += 1) {
      widening.push(
        await measure(page, 'keydown', 'input', () => page.keyboard.press('Backspace')),
      );
    }
    if ((await footerCount(page)) !== 5000) throw new Error('search did not clear');
  }

  // Sort: cycle a text column and a number column through ascending, descending, none.
  const sorts: number[] = [];
  for (let round = 0; round < 4; round += 1) {
    for (const column of ['Nome', 'Paga mensile']) {
      const button = page
        .getByRole('columnheader', { name: new RegExp(`^${column}`) })
        .getByRole('button');
      for (let click = 0; click < 3; click += 1) {
        const before = await firstName(page);
        sorts.push(await measure(page, 'pointerdown', 'click', () => button.click()));
        if (click < 2 && (await firstName(page)) === before)
          throw new Error('sort changed nothing');
      }
    }
  }

  const results = {
    rows: 5000,
    firstDrawMs: Math.round(firstDraw),
    searchKeystrokeMs: summary([...narrowing, ...widening]),
    searchNarrowingMs: summary(narrowing),
    searchWideningMs: summary(widening),
    sortMs: summary(sorts),
    goals: { searchKeystrokeMs: 50, sortMs: 100 },
  };
  await writeFile(join(buildDir, 'results.json'), `${JSON.stringify(results, null, 2)}\n`);
  console.log(JSON.stringify(results, null, 2));
});
