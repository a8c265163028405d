import {
  clientBuildDir,
  startServer as startTestServer,
  type RunningServer as TestServer,
} from '../../testing/server/process';

export interface RunningServer {
  baseUrl: string;
  /** Stops the server for good and removes its database. */
  stop: () => Promise<void>;
  /** Stops the process but keeps its port and database for `resume`. */
  halt: () => Promise<void>;
  /** Starts the server again on the same port with the same database. */
  resume: () => Promise<void>;
}

/**
 * Starts the stand-in ERP server on a free loopback port with a fresh database,
 * demo data and development mode, serving the client build from the same origin.
 */
export async function startServer(extraArgs: string[] = []): Promise<RunningServer> {
  const server: TestServer = await startTestServer(
    ['--dev', '--demo', '--static', clientBuildDir, ...extraArgs],
    { echoLog: true },
  );
  return { baseUrl: server.url, stop: server.stop, halt: server.halt, resume: server.resume };
}
