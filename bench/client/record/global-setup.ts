import { startServer } from '../../../e2e/support/server';

/** One stand-in server with the demo data and one generated employee paid 540 times over the last year. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer(['--demo-employees', '1', '--demo-payments', '540']);
  process.env.MIRTEL_BENCH_BASE_URL = server.baseUrl;
  return server.stop;
}
