import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export interface RunningServer {
  baseUrl: string;
  stop: () => Promise<void>;
}

const repoRoot = resolve(import.meta.dirname, '..', '..');

/**
 * Starts the stand-in ERP server on a free loopback port with a fresh database,
 * demo data and development mode, serving the client build from the same origin.
 */
export async function startServer(extraArgs: string[] = []): Promise<RunningServer> {
  const binary =
    process.env.MIRTEL_SERVER_BIN ?? join(repoRoot, 'build', 'server', 'mirtel-server');
  const dataDir = mkdtempSync(join(tmpdir(), 'mirtel-e2e-'));
  const child: ChildProcess = spawn(
    binary,
    [
      '--listen',
      '127.0.0.1:0',
      '--db',
      join(dataDir, 'erp.db'),
      '--dev',
      '--demo',
      '--static',
      join(repoRoot, 'client', 'dist'),
      ...extraArgs,
    ],
    { stdio: ['ignore', 'pipe', 'inherit'] },
  );

  const baseUrl = await new Promise<string>((resolveUrl, reject) => {
    let output = '';
    const timer = setTimeout(() => {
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
        resolveUrl(match[1].replace(/\/$/, ''));
      }
    });
  });

  return {
    baseUrl,
    stop: () =>
      new Promise<void>((done) => {
        if (child.exitCode !== null) {
          rmSync(dataDir, { recursive: true, force: true });
          done();
          return;
        }
        child.once('exit', () => {
          rmSync(dataDir, { recursive: true, force: true });
          done();
        });
        child.kill('SIGTERM');
      }),
  };
}
