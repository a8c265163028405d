import { defineConfig } from '@playwright/test';
import baseConfig from '../playwright.config';

// Staff payment wizard timings in Chromium against the stand-in server.
export default defineConfig({
  ...baseConfig,
  testDir: '.',
  testMatch: '*.timing.ts',
  globalSetup: './global-setup.ts',
  use: { ...baseConfig.use, baseURL: process.env.MIRTEL_BENCH_BASE_URL },
});
