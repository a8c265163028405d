import { startServer } from '../../../e2e/support/server';

/** One stand-in server with the demo data and 2,000 more employees, serving client/dist. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer(['--demo-employees', '2000']);
  process.env.MIRTEL_BENCH_BASE_URL = server.baseUrl;
  return server.stop;
}
