import { startServer } from '../../../e2e/support/server';

/** One stand-in server with the demo data and 5,000 generated staff requests, serving client/dist. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer(['--demo-requests', '5000']);
  process.env.MIRTEL_BENCH_BASE_URL = server.baseUrl;
  return server.stop;
}
