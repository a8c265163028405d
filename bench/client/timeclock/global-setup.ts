import { startServer } from '../../../e2e/support/server';

/** One stand-in server with the demo data and 20,000 generated sessions, serving client/dist. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer(['--demo-sessions', '20000']);
  process.env.MIRTEL_BENCH_BASE_URL = server.baseUrl;
  return server.stop;
}
