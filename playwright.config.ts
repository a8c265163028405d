import { defineConfig } from '@playwright/test';

// Browser tests run in Debian's Chromium: there is no browser download here.
const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export default defineConfig({
  testDir: 'e2e',
  testMatch: '**/*.e2e.ts',
  fullyParallel: false,
  workers: 1,
  retries: 0,
  timeout: 30_000,
  reporter: process.env.CI ? [['list']] : [['list']],
  globalSetup: './e2e/support/global-setup.ts',
  use: {
    baseURL: process.env.MIRTEL_E2E_BASE_URL,
    launchOptions: {
      executablePath: process.env.MIRTEL_CHROMIUM ?? '/usr/bin/chromium',
      args: chromiumArgs,
    },
    locale: 'it-IT',
    timezoneId: 'Europe/Rome',
    trace: 'off',
  },
});
