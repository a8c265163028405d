import { defineConfig } from '@playwright/test';
import baseConfig from '../playwright.config';

// Shift planner timings against the stand-in server, with a week of 150 employees and
// 1,000 shifts served in place of the location's own.
export default defineConfig({
  ...baseConfig,
  testDir: '.',
  testMatch: '*.timing.ts',
  globalSetup: './global-setup.ts',
  use: { ...baseConfig.use, baseURL: process.env.MIRTEL_BENCH_BASE_URL },
});
