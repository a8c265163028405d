import { defineConfig } from 'vitest/config';

// HTTP and WebSocket tests of the stand-in ERP server. The global setup starts
// one server (fresh database, --dev --demo) that every test file talks to; the
// files run one after another because some of them move the server's clock.
// The database is a SQLite file, or a PostgreSQL database when
// MIRTEL_TEST_POSTGRES names the socket folder of a cluster (see
// scripts/with-postgres.sh, which `npm run test:api:postgres` uses).
export default defineConfig({
  test: {
    environment: 'node',
    include: ['server/api-tests/**/*.test.ts'],
    globalSetup: ['server/api-tests/support/global-setup.ts'],
    fileParallelism: false,
    testTimeout: 20_000,
    hookTimeout: 60_000,
  },
});
