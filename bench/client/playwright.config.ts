import { defineConfig } from '@playwright/test';
import browserTests from '../../playwright.config';

// Benchmarks, not tests: they print timings measured in the same Chromium, with the
// same flags, as the browser tests.
export default defineConfig({
  testDir: '.',
  testMatch: '*.bench.ts',
  workers: 1,
  retries: 0,
  timeout: 180_000,
  reporter: [['list']],
  globalSetup: './global-setup.ts',
  use: {
    launchOptions: browserTests.use?.launchOptions ?? {},
    viewport: { width: 1280, height: 900 },
    locale: 'it-IT',
    timezoneId: 'Europe/Rome',
  },
});
