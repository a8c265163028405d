import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export interface RunningServer {
  url: string;
  /** The folder of its database files. */
  dir: string;
  stop: () => Promise<void>;
}

export interface ExitedServer {
  code: number | null;
  stderr: string;
}

/** The server binary: build/server/mirtel-server unless MIRTEL_SERVER_BIN names another. */
export function serverBinary(): string {
  return process.env.MIRTEL_SERVER_BIN ?? path.resolve('build/server/mirtel-server');
}

function spawnServer(args: string[]): { child: ChildProcess; dir: string } {
  const dir = mkdtempSync(path.join(tmpdir(), 'mirtel-api-'));
  const child = spawn(serverBinary(), ['--db', path.join(dir, 'server.db'), ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return { child, dir };
}

/**
 * Starts a server on a free loopback port with a fresh database and resolves once it prints
 * "listening on URL".
 */
export function startServer(args: string[]): Promise<RunningServer> {
  const { child, dir } = spawnServer(['--listen', '127.0.0.1:0', ...args]);
  let stderr = '';
  child.stderr?.on('data', (chunk: Buffer) => {
    stderr += chunk.toString();
  });
  const stop = async (): Promise<void> => {
    if (child.exitCode === null && child.signalCode === null) {
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await exited;
    }
    rmSync(dir, { recursive: true, force: true });
  };
  return new Promise((resolve, reject) => {
    let stdout = '';
    const timer = setTimeout(() => {
      void stop();
      reject(new Error(`server did not start within 20 s\n${stderr}`));
    }, 20_000);
    child.stdout?.on('data', (chunk: Buffer) => {
      stdout += chunk.toString();
      const match = /listening on (http:\/\/\S+)/.exec(stdout);
      if (match?.[1] !== undefined) {
        clearTimeout(timer);
        resolve({ url: match[1], dir, stop });
      }
    });
    child.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`server exited with ${String(code)} before listening\n${stderr}`));
    });
  });
}

/** Runs the server with options it is expected to refuse, and resolves with how it ended. */
export function runRefusedServer(args: string[]): Promise<ExitedServer> {
  const { child, dir } = spawnServer(args);
  let stderr = '';
  child.stderr?.on('data', (chunk: Buffer) => {
    stderr += chunk.toString();
  });
  return new Promise((resolve) => {
    child.once('exit', (code) => {
      rmSync(dir, { recursive: true, force: true });
      resolve({ code, stderr });
    });
  });
}
