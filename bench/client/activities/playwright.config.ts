import { defineConfig } from '@playwright/test';
import baseConfig from '../playwright.config';

// Activities timings against the stand-in server with 3,000 more activities this year.
export default defineConfig({
  ...baseConfig,
  testDir: '.',
  testMatch: '*.timing.ts',
  globalSetup: './global-setup.ts',
  use: { ...baseConfig.use, baseURL: process.env.MIRTEL_BENCH_BASE_URL },
});
