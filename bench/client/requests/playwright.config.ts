import { defineConfig } from '@playwright/test';
import baseConfig from '../playwright.config';

// Staff request timings against the stand-in server with 5,000 generated requests this year.
export default defineConfig({
  ...baseConfig,
  testDir: '.',
  testMatch: '*.timing.ts',
  globalSetup: './global-setup.ts',
  use: { ...baseConfig.use, baseURL: process.env.MIRTEL_BENCH_BASE_URL },
});
