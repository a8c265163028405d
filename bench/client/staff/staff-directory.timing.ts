import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { bearer } from '../../../e2e/support/people';
import { installPaintProbe, lastEventAt, lastRequest, paintedAt, summary } from '../support/paint';

// The staff directory in real Chromium with 2,000 extra employees: the time from
// navigating to /staff until the cards are painted, End to the last card, the longest
// main-thread task of a refresh that brings the same records, and the time of one
// search keystroke until the next painted frame (the typed letter shows) and until
// the frame that shows the new cards and count. Goals: ≤ 200 ms, ≤ 50 ms and ≤ 16 ms.

declare global {
  interface Window {
    armKeystroke: () => void;
    keystroke: Promise<{ echo: number; results: number }> | null;
  }
}

/** Page-side: watch for the first paint with cards (from the page's start, too). */
function watchCards() {
  window.paintProbe.watch(() => document.querySelector('.staff-card') !== null);
}

/** Page-side probe of one search keystroke: until the typed letter and the new cards show. */
function installKeystrokeProbe() {
  const { afterPaint } = window.paintProbe;
  window.keystroke = null;
  window.armKeystroke = () => {
    window.keystroke = new Promise((resolve) => {
      let start = 0;
      let echo = Number.NaN;
      const main = document.querySelector('main') ?? document.body;
      // The first change of the screen after the key is the new cards and count.
      const observer = new MutationObserver(() => {
        observer.disconnect();
        afterPaint((at) => {
          resolve({ echo, results: at - start });
        });
      });
      const onKey = (event: Event) => {
        window.removeEventListener('keydown', onKey, true);
        start = event.timeStamp;
        observer.observe(main, { childList: true, subtree: true, characterData: true });
        // A key that leaves the same cards and count changes nothing on screen.
        setTimeout(() => {
          observer.disconnect();
          resolve({ echo, results: Number.NaN });
        }, 1000);
      };
      const onInput = () => {
        window.removeEventListener('input', onInput, true);
        afterPaint((at) => {
          echo = at - start;
        });
      };
      window.addEventListener('keydown', onKey, true);
      window.addEventListener('input', onInput, true);
    });
  };
}

async function keystroke(page: Page, key: string): Promise<{ echo: number; results: number }> {
  await page.evaluate(() => {
    window.armKeystroke();
  });
  await page.keyboard.press(key);
  return page.evaluate(
    () => window.keystroke ?? Promise.resolve({ echo: Number.NaN, results: Number.NaN }),
  );
}

const cardCount = (page: Page) => page.locator('.staff-card').count();

test('staff directory with 2,000 extra employees', async ({ page, request }) => {
  const baseUrl = process.env.MIRTEL_BENCH_BASE_URL ?? '';
  const session = await signInThroughApi(request, 'owner@mirtel.test');
  const companies = (await (
    await request.get(`${baseUrl}/api/v1/companies`, { headers: bearer(session.token) })
  ).json()) as { id: string }[];
  // The company that received the generated employees is the one with the most.
  let busiest = { id: '', count: -1 };
  for (const company of companies) {
    const answer = await request.get(`${baseUrl}/api/v1/companies/${company.id}/employees`, {
      headers: bearer(session.token),
    });
    const count = answer.ok() ? ((await answer.json()) as unknown[]).length : 0;
    if (count > busiest.count) busiest = { id: company.id, count };
  }

  await page.addInitScript(installPaintProbe);
  await page.addInitScript(watchCards);
  await page.addInitScript(installKeystrokeProbe);
  await page.goto(`${baseUrl}/login`);
  await page.evaluate(
    ([token, companyId]) => {
      localStorage.setItem('mirtel.token', token);
      localStorage.setItem('mirtel.activeCompanyId', companyId);
    },
    [session.token, busiest.id] as const,
  );

  // Cold: loading /staff in a fresh page, from navigation start to the painted cards
  // (includes the application start-up: session check, companies, locations).
  const cold: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    await page.goto(`${baseUrl}/staff`);
    cold.push(await paintedAt(page));
  }
  const cards = await cardCount(page);

  // In the application: from the click on the sidebar's "Staff" (which navigates) to the painted cards.
  const inApp: number[] = [];
  const requestStarts: number[] = [];
  const requestLengths: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.getByRole('link', { name: 'Sedi' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Sedi' }).waitFor();
    await page.evaluate(watchCards);
    await page.getByRole('link', { name: 'Staff' }).first().click();
    const painted = await paintedAt(page);
    const clickAt = await lastEventAt(page, 'click');
    inApp.push(painted - clickAt);
    // Where the time went: the employees request, from the click to its start and its length.
    const load = await lastRequest(page, '/employees', { endsWith: true });
    if (load) {
      requestStarts.push(load.start - clickAt);
      requestLengths.push(load.end - load.start);
    }
  }

  // End in the scrolling main area: from the key to the frame where the last card is drawn.
  const endKey: number[] = [];
  for (let run = 0; run < 3; run += 1) {
    await page.locator('#main-content').evaluate((main) => {
      main.scrollTop = 0;
      main.focus();
    });
    await page.keyboard.press('End');
    // The last row of cards is drawn when its index is the last one of the whole list.
    const reached = await page
      .waitForFunction(
        () => {
          const rows = document.querySelectorAll<HTMLElement>('.ui-card-list__row');
          const first = rows[0];
          const last = rows[rows.length - 1];
          const shown = Number.parseInt(
            document.querySelector('.staff-toolbar__count')?.textContent ?? '',
            10,
          );
          if (!first || !last || Number.isNaN(shown)) return false;
          const columns = first.children.length;
          return last.dataset.index === String(Math.ceil(shown / columns) - 1);
        },
        undefined,
        { timeout: 10_000 },
      )
      .then(() => true)
      .catch(() => false);
    if (!reached) {
      endKey.push(Number.NaN);
      continue;
    }
    endKey.push(
      await page.evaluate(() => performance.now() - (window.paintProbe.lastEventAt.keydown ?? 0)),
    );
  }

  // A refresh that brings the same records (what the 60 s timer does): the longest task
  // on the main thread from the click on "Aggiorna" until 500 ms after the answer.
  const refreshBlocking: number[] = [];
  for (let run = 0; run < 5; run += 1) {
    const answered = page.waitForResponse((r) => r.url().endsWith('/employees'));
    await page.evaluate(() => {
      const longest = { ms: 0 };
      (window as unknown as { longest: typeof longest }).longest = longest;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) longest.ms = Math.max(longest.ms, entry.duration);
      }).observe({ type: 'longtask' });
    });
    await page.getByRole('button', { name: 'Aggiorna' }).click();
    await answered;
    await page.waitForTimeout(500);
    // No task over 50 ms is reported as 0.
    refreshBlocking.push(
      await page.evaluate(() => (window as unknown as { longest: { ms: number } }).longest.ms),
    );
  }
  await page.locator('#main-content').evaluate((main) => {
    main.scrollTop = 0;
  });

  // Search: type a few letters one at a time, then take them back.
  const search = page.getByRole('searchbox', { name: 'Cerca dipendente' });
  await search.focus();
  const echoes: number[] = [];
  const results: number[] = [];
  const type = async (key: string) => {
    const timing = await keystroke(page, key);
    echoes.push(timing.echo);
    results.push(timing.results);
  };
  // Every active demo employee has an "r" somewhere: that first key changes no card
  // and counts only for the typed letter.
  for (let round = 0; round < 8; round += 1) {
    for (const letter of 'ros') await type(letter);
    for (let index = 0; index < 3; index += 1) await type('Backspace');
  }

  // The floor of the measurement on this machine: a plain input outside React.
  await page.evaluate(() => {
    const plain = document.createElement('input');
    plain.id = 'bench-plain';
    document.body.append(plain);
  });
  await page.locator('#bench-plain').focus();
  const floor: number[] = [];
  for (let round = 0; round < 8; round += 1) {
    for (const key of ['a', 'b', 'Backspace']) floor.push((await keystroke(page, key)).echo);
  }

  const figures = {
    employees: busiest.count,
    cardsDrawnAtFirst: cards,
    coldLoadToCardsMs: summary(cold),
    navigationToCardsMs: summary(inApp),
    endKeyToLastCardMs: summary(endKey),
    refreshSameRecordsLongestTaskMs: summary(refreshBlocking),
    navigationClickToRequestMs: summary(requestStarts),
    employeesRequestMs: summary(requestLengths),
    keystrokeToNextPaintMs: summary(echoes),
    keystrokeToResultsPaintedMs: summary(results),
    plainInputKeystrokeMs: summary(floor),
    goals: {
      navigationToCardsMs: 200,
      keystrokeMs: 16,
      refreshSameRecordsLongestTaskMs: 50,
    },
  };
  console.log(JSON.stringify(figures, null, 2));
});
