import { expect, test, type Page } from '@playwright/test';

// Background of the page in each token set (--bg-app).
const background = { light: 'rgb(247, 249, 252)', dark: 'rgb(15, 18, 25)' };

/** Stores a theme choice before any script of the page runs. */
async function storeChoice(page: Page, choice: string | null) {
  if (choice === null) return;
  await page.addInitScript((value) => {
    window.localStorage.setItem('mirtel-theme', value);
  }, choice);
}

async function paintedTheme(page: Page) {
  return page.evaluate(() => ({
    theme: document.documentElement.getAttribute('data-theme'),
    background: getComputedStyle(document.body).backgroundColor,
  }));
}

const cases: { stored: string | null; system: 'light' | 'dark'; expected: 'light' | 'dark' }[] = [
  { stored: null, system: 'dark', expected: 'dark' },
  { stored: null, system: 'light', expected: 'light' },
  { stored: 'system', system: 'dark', expected: 'dark' },
  { stored: 'light', system: 'dark', expected: 'light' },
  { stored: 'dark', system: 'light', expected: 'dark' },
  { stored: 'sepia', system: 'dark', expected: 'dark' },
  { stored: 'DARK', system: 'light', expected: 'light' },
];

for (const { stored, system, expected } of cases) {
  test(`stored ${JSON.stringify(stored)} with a ${system} system paints ${expected} before the app runs`, async ({
    page,
  }) => {
    await page.emulateMedia({ colorScheme: system });
    await storeChoice(page, stored);
    // Hold back the application's script: whatever is painted comes from the page,
    // the stylesheet and the start script alone.
    let appRequested = false;
    await page.route(/\/assets\/index-[^/]+\.js$/, (route) => {
      appRequested = true;
      return route.abort();
    });
    await page.goto('/');
    expect(appRequested).toBe(true);
    await expect(page.locator('#root')).toBeEmpty();
    expect(await paintedTheme(page)).toEqual({
      theme: expected,
      background: background[expected],
    });
  });
}

test('the application keeps the theme the start script chose', async ({ page }) => {
  await page.emulateMedia({ colorScheme: 'dark' });
  await storeChoice(page, 'sepia');
  await page.goto('/');
  await expect(page.locator('#root')).not.toBeEmpty();
  expect(await paintedTheme(page)).toEqual({ theme: 'dark', background: background.dark });
  await page.emulateMedia({ colorScheme: 'light' });
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
});
