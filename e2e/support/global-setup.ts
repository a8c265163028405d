import { startServer } from './server';

/** One stand-in server for the whole browser run; tests reach it through baseURL. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer();
  process.env.MIRTEL_E2E_BASE_URL = server.baseUrl;
  return server.stop;
}
