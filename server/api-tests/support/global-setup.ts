import type { TestProject } from 'vitest/node';

import { startServer } from './server-process';

declare module 'vitest' {
  export interface ProvidedContext {
    baseUrl: string;
  }
}

export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  const server = await startServer(['--dev', '--demo', '--allow-origin', 'app://localhost']);
  project.provide('baseUrl', server.url);
  return server.stop;
}
