import type { TestProject } from 'vitest/node';

import { startServer } from './server-process';

export const pulseMs = 250;

declare module 'vitest' {
  export interface ProvidedContext {
    baseUrl: string;
    /** The folder of the server's database files, for tests that look at what it stores. */
    serverDir: string;
    /** Its PostgreSQL database, or null on SQLite. */
    serverDatabaseUrl: string | null;
  }
}

export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  // A short pulse lets the realtime tests see it; the shipped interval is 20 s.
  const server = await startServer([
    '--dev',
    '--demo',
    '--allow-origin',
    'app://localhost',
    '--dev-pulse-ms',
    String(pulseMs),
  ]);
  project.provide('baseUrl', server.url);
  project.provide('serverDir', server.dir);
  project.provide('serverDatabaseUrl', server.databaseUrl);
  return server.stop;
}
