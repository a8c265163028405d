import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export interface RunningServer {
  baseUrl: string;
  /** Stops the server for good and removes its database. */
  stop: () => Promise<void>;
  /** Stops the process but keeps its port and database for `resume`. */
  halt: () => Promise<void>;
  /** Starts the server again on the same port with the same database. */
  resume: () => Promise<void>;
}

const repoRoot = resolve(import.meta.dirname, '..', '..');

function serverBinary(): string {
  return process.env.MIRTEL_SERVER_BIN ?? join(repoRoot, 'build', 'server', 'mirtel-server');
}

/** Spawns the server and resolves with its address once it says it is listening. */
function launch(args: string[]): Promise<{ child: ChildProcess; baseUrl: string }> {
  const child: ChildProcess = spawn(serverBinary(), args, {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolveLaunch, reject) => {
    let output = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`stand-in server did not start within 20 s:\n${output}`));
    }, 20_000);
    child.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`stand-in server exited with ${String(code)}:\n${output}`));
    });
    child.stdout?.on('data', (chunk: Buffer) => {
      output += chunk.toString();
      const match = /listening on (http:\/\/[^\s]+)/.exec(output);
      if (match?.[1]) {
        clearTimeout(timer);
        resolveLaunch({ child, baseUrl: match[1].replace(/\/$/, '') });
      }
    });
  });
}

function terminate(child: ChildProcess): Promise<void> {
  return new Promise<void>((done) => {
    if (child.exitCode !== null || child.signalCode !== null) {
      done();
      return;
    }
    child.once('exit', () => {
      done();
    });
    child.kill('SIGTERM');
  });
}

/**
 * Starts the stand-in ERP server on a free loopback port with a fresh database,
 * demo data and development mode, serving the client build from the same origin.
 */
export async function startServer(extraArgs: string[] = []): Promise<RunningServer> {
  const dataDir = mkdtempSync(join(tmpdir(), 'mirtel-e2e-'));
  const argsFor = (listen: string) => [
    '--listen',
    listen,
    '--db',
    join(dataDir, 'erp.db'),
    '--dev',
    '--demo',
    '--static',
    join(repoRoot, 'client', 'dist'),
    ...extraArgs,
  ];

  let running: ChildProcess | null;
  let started;
  try {
    started = await launch(argsFor('127.0.0.1:0'));
  } catch (error) {
    rmSync(dataDir, { recursive: true, force: true });
    throw error;
  }
  running = started.child;
  const baseUrl = started.baseUrl;
  const hostPort = new URL(baseUrl).host;

  const halt = async () => {
    if (running) await terminate(running);
    running = null;
  };

  return {
    baseUrl,
    halt,
    resume: async () => {
      if (running) return;
      running = (await launch(argsFor(hostPort))).child;
    },
    stop: async () => {
      await halt();
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}
