import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export interface RunningServer {
  url: string;
  /** The folder of its database files. */
  dir: string;
  stop: () => Promise<void>;
  /** What the server logged so far. */
  log: () => string;
}

export interface ExitedServer {
  code: number | null;
  stderr: string;
}

/** The server binary: build/server/mirtel-server unless MIRTEL_SERVER_BIN names another. */
export function serverBinary(): string {
  return process.env.MIRTEL_SERVER_BIN ?? path.resolve('build/server/mirtel-server');
}

/**
 * The socket folder of the throw-away PostgreSQL cluster that scripts/with-postgres.sh started,
 * or undefined when the tests run on SQLite.
 */
export const postgresSocketDir = process.env.MIRTEL_TEST_POSTGRES;

/** The connection URL of a database on the test cluster. */
export function postgresUrl(database: string): string {
  if (postgresSocketDir === undefined) throw new Error('MIRTEL_TEST_POSTGRES is not set');
  return `postgresql://mirtel@/${database}?host=${encodeURIComponent(postgresSocketDir)}`;
}

function psql(sql: string): void {
  execFileSync('psql', ['-X', '-q', '-v', 'ON_ERROR_STOP=1', postgresUrl('postgres'), '-c', sql], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
}

let databaseCount = 0;

/** A fresh, empty database for one server: a new SQLite file, or a new PostgreSQL database. */
export interface FreshDatabase {
  /** The --db (and --key-file) options. */
  args: string[];
  dir: string;
  remove: () => void;
}

export function freshDatabase(): FreshDatabase {
  const dir = mkdtempSync(path.join(tmpdir(), 'mirtel-api-'));
  if (postgresSocketDir === undefined) {
    return {
      args: ['--db', path.join(dir, 'server.db')],
      dir,
      remove: () => rmSync(dir, { recursive: true, force: true }),
    };
  }
  databaseCount += 1;
  const name = `mirtel_${String(process.pid)}_${String(databaseCount)}`;
  psql(`CREATE DATABASE ${name}`);
  return {
    args: ['--db', postgresUrl(name), '--key-file', path.join(dir, 'server.key')],
    dir,
    remove: () => {
      rmSync(dir, { recursive: true, force: true });
      psql(`DROP DATABASE IF EXISTS ${name} WITH (FORCE)`);
    },
  };
}

function spawnServer(
  args: string[],
  database: FreshDatabase = freshDatabase(),
): { child: ChildProcess; database: FreshDatabase } {
  const child = spawn(serverBinary(), [...database.args, ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return { child, database };
}

/**
 * Starts a server on a free loopback port with a fresh database and resolves once it prints
 * "listening on URL".
 */
export function startServer(
  args: string[],
  options: { database?: FreshDatabase; keepDatabase?: boolean } = {},
): Promise<RunningServer> {
  const { child, database } = spawnServer(['--listen', '127.0.0.1:0', ...args], options.database);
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
    if (options.keepDatabase !== true) database.remove();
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
        resolve({ url: match[1], dir: database.dir, stop, log: () => stderr });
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

/**
 * Runs the server with options it is expected to refuse, and resolves with how it ended. Without a
 * fresh database the arguments name the database themselves.
 */
export function runRefusedServer(
  args: string[],
  options: { freshDatabase?: boolean } = {},
): Promise<ExitedServer> {
  const noDatabase: FreshDatabase = { args: [], dir: '', remove: () => undefined };
  const { child, database } = spawnServer(
    args,
    options.freshDatabase === false ? noDatabase : freshDatabase(),
  );
  let stderr = '';
  child.stderr?.on('data', (chunk: Buffer) => {
    stderr += chunk.toString();
  });
  return new Promise((resolve) => {
    child.once('exit', (code) => {
      database.remove();
      resolve({ code, stderr });
    });
  });
}
