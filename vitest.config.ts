import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

// Client unit and component tests (jsdom). Server API tests have their own config.
export default defineConfig({
  plugins: [react()],
  define: {
    __MIRTEL_API_ORIGIN__: JSON.stringify('http://127.0.0.1:8080'),
  },
  test: {
    environment: 'jsdom',
    globals: true,
    include: ['client/**/*.test.{ts,tsx}'],
    setupFiles: ['client/test/setup.ts'],
    restoreMocks: true,
    css: false,
    // Component tests type and click through whole dialogs; on a busy two-core
    // machine one can take several seconds without anything being wrong.
    testTimeout: 20_000,
  },
});
