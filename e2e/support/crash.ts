import type { Page } from '@playwright/test';

/** Collects what would put up the last-resort error screen: unhandled UI errors and page errors. */
export function watchForCrash(page: Page): string[] {
  const crashes: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error' && message.text().includes('Unhandled UI error')) {
      crashes.push(message.text());
    }
  });
  page.on('pageerror', (error) => crashes.push(error.message));
  return crashes;
}
