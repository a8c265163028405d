import { defineConfig } from '@playwright/test';
import baseConfig from '../playwright.config';

// Staff directory timings against the stand-in server with 2,000 extra employees.
export default defineConfig({
  ...baseConfig,
  testDir: '.',
  testMatch: '*.timing.ts',
  globalSetup: './global-setup.ts',
  use: { ...baseConfig.use, baseURL: process.env.MIRTEL_BENCH_BASE_URL },
});
