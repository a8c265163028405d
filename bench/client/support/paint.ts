import type { Page } from '@playwright/test';

// The probes every client benchmark shares: the page-side paint probe (the time of the first
// frame painted after a change shows on screen, and of the last input events), and the
// node-side readings and summary of its figures.

export interface WatchOptions {
  /** Also count changes of text nodes (a title whose text changes). */
  characterData?: boolean;
  /** The condition counts only after it was seen false once (what is on screen is old). */
  afterLeaving?: boolean;
}

export interface PaintProbe {
  /** The page's time of the last `click`, `change`, `keydown` and `input` event. */
  lastEventAt: Record<string, number>;
  /** When the frame after the watched condition held was painted; null until then. */
  paintedAt: number | null;
  /** Calls `done` with the page's time just after the next frame is painted. */
  afterPaint: (done: (at: number) => void) => void;
  /** Forgets `paintedAt` and watches the page until `condition` holds, then notes the paint. */
  watch: (condition: () => boolean, options?: WatchOptions) => void;
}

declare global {
  interface Window {
    paintProbe: PaintProbe;
  }
}

/**
 * Installs `window.paintProbe` in the page: pass to `page.addInitScript` before other init
 * scripts that use it. It runs in the page, so it uses nothing from this module.
 */
export function installPaintProbe(): void {
  const lastEventAt: Record<string, number> = {};
  for (const kind of ['click', 'change', 'keydown', 'input']) {
    lastEventAt[kind] = Number.NaN;
    window.addEventListener(
      kind,
      (event) => {
        lastEventAt[kind] = event.timeStamp;
      },
      true,
    );
  }
  const afterPaint = (done: (at: number) => void) => {
    requestAnimationFrame(() => {
      // A message posted from the frame callback arrives after that frame's paint.
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        done(performance.now());
      };
      channel.port2.postMessage(null);
    });
  };
  let watching: MutationObserver | null = null;
  const probe: PaintProbe = {
    lastEventAt,
    paintedAt: null,
    afterPaint,
    watch: (condition, options = {}) => {
      watching?.disconnect();
      probe.paintedAt = null;
      let armed = options.afterLeaving !== true;
      const observer = new MutationObserver(() => {
        if (!armed) {
          armed = !condition();
          return;
        }
        if (!condition()) return;
        observer.disconnect();
        afterPaint((at) => {
          probe.paintedAt = at;
        });
      });
      observer.observe(document, {
        childList: true,
        subtree: true,
        characterData: options.characterData === true,
      });
      watching = observer;
    },
  };
  window.paintProbe = probe;
}

/** Waits for the watched paint and answers its time on the page's clock. */
export async function paintedAt(page: Page): Promise<number> {
  await page.waitForFunction(() => window.paintProbe.paintedAt !== null, undefined, {
    timeout: 30_000,
  });
  return page.evaluate(() => window.paintProbe.paintedAt ?? Number.NaN);
}

export type InputKind = 'click' | 'change' | 'keydown' | 'input';

/** The page's time of the last event of `kind`. */
export function lastEventAt(page: Page, kind: InputKind): Promise<number> {
  return page.evaluate((k) => window.paintProbe.lastEventAt[k] ?? Number.NaN, kind);
}

/** Waits for the watched paint and answers the time since the last event of `kind`. */
export async function paintedAfter(page: Page, kind: InputKind): Promise<number> {
  const painted = await paintedAt(page);
  return painted - (await lastEventAt(page, kind));
}

/** Start and end, on the page's clock, of the last request whose address holds (or ends with) `part`. */
export async function lastRequest(
  page: Page,
  part: string,
  { endsWith = false } = {},
): Promise<{ start: number; end: number } | null> {
  return page.evaluate(
    ([text, atEnd]) => {
      const last = (performance.getEntriesByType('resource') as PerformanceResourceTiming[])
        .filter((entry) => (atEnd ? entry.name.endsWith(text) : entry.name.includes(text)))
        .at(-1);
      return last ? { start: last.startTime, end: last.responseEnd } : null;
    },
    [part, endsWith] as const,
  );
}

/** Median, 90th percentile and maximum of the readable figures, to a tenth of a millisecond. */
export function summary(all: readonly number[]) {
  const times = all.filter((time) => !Number.isNaN(time));
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const round = (value: number) => Math.round(value * 10) / 10;
  return { runs: times.length, median: round(at(0.5)), p90: round(at(0.9)), max: round(at(1)) };
}
