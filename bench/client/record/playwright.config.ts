import { defineConfig } from '@playwright/test';
import baseConfig from '../playwright.config';

// Employee record timings against the stand-in server, with a long history and many documents.
export default defineConfig({
  ...baseConfig,
  testDir: '.',
  testMatch: '*.timing.ts',
  globalSetup: './global-setup.ts',
  use: { ...baseConfig.use, baseURL: process.env.MIRTEL_BENCH_BASE_URL },
});
