import { test, type Page } from '@playwright/test';
import { signInThroughApi } from '../../../e2e/support/api';
import { bearer } from '../../../e2e/support/people';

// The staff directory in real Chromium with 2,000 extra employees: the time from
// navigating to /staff until the cards are painted, End to the last card, the longest
// main-thread task of a refresh that brings the same records, and the time of one
// search keystroke until the next painted frame (the typed letter shows) and until
// the frame that shows the new cards and count. Goals: ≤ 200 ms, ≤ 50 ms and ≤ 16 ms.

declare global {
  interface Window {
    cardsPaintedAt: number | null;
    lastClickAt: number;
    watchCards: () => void;
    armKeystroke: () => void;
    keystroke: Promise<{ echo: number; results: number }> | null;
  }
}

/** Page-side probes: the first paint with cards, and event-to-paint timing. */
function installProbes() {
  /** Resolves just after the next frame is painted. */
  const afterPaint = (done: () => void) => {
    requestAnimationFrame(() => {
      // A message posted from the frame callback arrives after that frame's paint.
      const channel = new MessageChannel();
      channel.port1.onmessage = done;
      channel.port2.postMessage(null);
    });
  };
  window.cardsPaintedAt = null;
  window.lastClickAt = Number.NaN;
  window.addEventListener(
    'click',
    (event) => {
      window.lastClickAt = event.timeStamp;
    },
    true,
  );
  window.watchCards = () => {
    window.cardsPaintedAt = null;
    const seen = () => document.querySelector('.staff-card') !== null;
    const observer = new MutationObserver(() => {
      if (!seen()) return;
      observer.disconnect();
      afterPaint(() => {
        window.cardsPaintedAt = performance.now();
      });
    });
    observer.observe(document, { childList: true, subtree: true });
  };
  window.keystroke = null;
  window.armKeystroke = () => {
    window.keystroke = new Promise((resolve) => {
      let start = 0;
      let echo = Number.NaN;
      const main = document.querySelector('main') ?? document.body;
      // The first change of the screen after the key is the new cards and count.
      const observer = new MutationObserver(() => {
        observer.disconnect();
        afterPaint(() => {
          resolve({ echo, results: performance.now() - start });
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
        afterPaint(() => {
          echo = performance.now() - start;
        });
      };
      window.addEventListener('keydown', onKey, true);
      window.addEventListener('input', onInput, true);
    });
  };
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', () => {
      window.watchCards();
    });
  } else {
    window.watchCards();
  }
}

function summary(all: number[]) {
  const times = all.filter((time) => !Number.isNaN(time));
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const round = (value: number) => Math.round(value * 10) / 10;
  return { runs: times.length, median: round(at(0.5)), p90: round(at(0.9)), max: round(at(1)) };
}

async function cardsPaintedAt(page: Page): Promise<number> {
  await page.waitForFunction(() => window.cardsPaintedAt !== null, undefined, { timeout: 30_000 });
  return page.evaluate(() => window.cardsPaintedAt ?? Number.NaN);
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

  await page.addInitScript(installProbes);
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
    cold.push(await cardsPaintedAt(page));
  }
  const cards = await cardCount(page);

  // In the application: from the click on the sidebar's "Staff" (which navigates) to the painted cards.
  const inApp: number[] = [];
  const requestStarts: number[] = [];
  const requestLengths: number[] = [];
  for (let run = 0; run < 8; run += 1) {
    await page.getByRole('link', { name: 'Sedi' }).first().click();
    await page.getByRole('heading', { level: 1, name: 'Sedi' }).waitFor();
    await page.evaluate(() => {
      window.watchCards();
    });
    await page.getByRole('link', { name: 'Staff' }).first().click();
    const paintedAt = await cardsPaintedAt(page);
    const clickAt = await page.evaluate(() => window.lastClickAt);
    inApp.push(paintedAt - clickAt);
    // Where the time went: the employees request, from the click to its start and its length.
    const load = await page.evaluate(() => {
      const entries = (
        performance.getEntriesByType('resource') as PerformanceResourceTiming[]
      ).filter((e) => e.name.endsWith('/employees'));
      const last = entries.at(-1);
      return last ? { start: last.startTime, end: last.responseEnd } : null;
    });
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
    await page.evaluate(() => {
      window.lastClickAt = Number.NaN;
      window.addEventListener(
        'keydown',
        (event) => {
          window.lastClickAt = event.timeStamp;
        },
        { capture: true, once: true },
      );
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
    endKey.push(await page.evaluate(() => performance.now() - window.lastClickAt));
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
