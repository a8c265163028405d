import { startServer } from '../../../e2e/support/server';

/** One stand-in server with the demo data, serving client/dist. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer([]);
  process.env.MIRTEL_BENCH_BASE_URL = server.baseUrl;
  return server.stop;
}
