/**
 * Starting and stopping the stand-in server for the test suites (API tests, browser
 * tests, client benchmarks): each server on a free loopback port with a fresh database,
 * on SQLite or, when scripts/with-postgres.sh runs the suite, on the throw-away
 * PostgreSQL cluster.
 */
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const repoRoot = path.resolve(import.meta.dirname, '..', '..');

export interface RunningServer {
  /** The server's origin, without a trailing slash. */
  url: string;
  /** The folder of its database files. */
  dir: string;
  /** Its PostgreSQL database, or null on SQLite (the database is a file in `dir`). */
  databaseUrl: string | null;
  /** Stops the server for good and removes its database (unless kept). */
  stop: () => Promise<void>;
  /** Stops the process but keeps its port and database for `resume`. */
  halt: () => Promise<void>;
  /** Starts the server again on the same port with the same database. */
  resume: () => Promise<void>;
  /** What the server logged so far. */
  log: () => string;
}

export interface ExitedServer {
  code: number | null;
  stderr: string;
}

/** The server binary: build/server/mirtel-server unless MIRTEL_SERVER_BIN names another. */
export function serverBinary(): string {
  return process.env.MIRTEL_SERVER_BIN ?? path.join(repoRoot, 'build', 'server', 'mirtel-server');
}

/** The client build the server serves from the same origin in the browser tests. */
export const clientBuildDir = path.join(repoRoot, 'client', 'dist');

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
  /** The PostgreSQL database, or null for a SQLite file in `dir`. */
  url: string | null;
  remove: () => void;
}

export function freshDatabase(): FreshDatabase {
  const dir = mkdtempSync(path.join(tmpdir(), 'mirtel-test-'));
  if (postgresSocketDir === undefined) {
    return {
      args: ['--db', path.join(dir, 'server.db')],
      dir,
      url: null,
      remove: () => {
        rmSync(dir, { recursive: true, force: true });
      },
    };
  }
  databaseCount += 1;
  const name = `mirtel_${String(process.pid)}_${String(databaseCount)}`;
  psql(`CREATE DATABASE ${name}`);
  return {
    args: ['--db', postgresUrl(name), '--key-file', path.join(dir, 'server.key')],
    dir,
    url: postgresUrl(name),
    remove: () => {
      rmSync(dir, { recursive: true, force: true });
      psql(`DROP DATABASE IF EXISTS ${name} WITH (FORCE)`);
    },
  };
}

interface Launched {
  child: ChildProcess;
  url: string;
}

/** Spawns the server and resolves with its address once it prints "listening on URL". */
function launch(args: string[], logTo: (text: string) => void): Promise<Launched> {
  const child = spawn(serverBinary(), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk: Buffer) => {
    stderr += chunk.toString();
    logTo(chunk.toString());
  });
  return new Promise((resolve, reject) => {
    let stdout = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`server did not start within 60 s\n${stderr}`));
    }, 60_000);
    child.stdout.on('data', (chunk: Buffer) => {
      stdout += chunk.toString();
      const match = /listening on (http:\/\/\S+)/.exec(stdout);
      if (match?.[1] !== undefined) {
        clearTimeout(timer);
        resolve({ child, url: match[1].replace(/\/$/, '') });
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

function terminate(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const exited = new Promise<void>((resolve) => {
    child.once('exit', () => {
      resolve();
    });
  });
  child.kill('SIGTERM');
  return exited;
}

export interface StartOptions {
  /** A database to start on (several servers may share one); fresh by default. */
  database?: FreshDatabase;
  /** Leave the database when the server stops (the caller removes it). */
  keepDatabase?: boolean;
  /** Also write the server's log to this process's standard error. */
  echoLog?: boolean;
}

/** Starts a server on a free loopback port with `args` and resolves once it listens. */
export async function startServer(
  args: string[],
  options: StartOptions = {},
): Promise<RunningServer> {
  const database = options.database ?? freshDatabase();
  let log = '';
  const logTo = (text: string) => {
    log += text;
    if (options.echoLog === true) process.stderr.write(text);
  };
  const argsFor = (listen: string) => [...database.args, '--listen', listen, ...args];
  const removeDatabase = () => {
    if (options.keepDatabase !== true) database.remove();
  };

  let started: Launched;
  try {
    started = await launch(argsFor('127.0.0.1:0'), logTo);
  } catch (error) {
    removeDatabase();
    throw error;
  }
  let running: ChildProcess | null = started.child;
  const { url } = started;

  const halt = async () => {
    if (running) await terminate(running);
    running = null;
  };
  return {
    url,
    dir: database.dir,
    databaseUrl: database.url,
    halt,
    resume: async () => {
      if (running) return;
      running = (await launch(argsFor(new URL(url).host), logTo)).child;
    },
    stop: async () => {
      await halt();
      removeDatabase();
    },
    log: () => log,
  };
}

/**
 * Everything a server has stored, for tests that check what never is: the files of its folder
 * (the SQLite database and its journal, the key file) and, on PostgreSQL, a dump of its database's
 * rows.
 */
export function storedData(
  dir: string,
  databaseUrl: string | null,
): { name: string; bytes: Buffer }[] {
  const stored = readdirSync(dir).map((name) => ({
    name,
    bytes: readFileSync(path.join(dir, name)),
  }));
  if (databaseUrl !== null) {
    stored.push({
      name: 'pg_dump',
      bytes: execFileSync('pg_dump', ['--data-only', databaseUrl], { maxBuffer: 1 << 30 }),
    });
  }
  return stored;
}

/**
 * Runs the server with options it is expected to refuse, and resolves with how it ended. Without a
 * fresh database the arguments name the database themselves.
 */
export function runRefusedServer(
  args: string[],
  options: { freshDatabase?: boolean } = {},
): Promise<ExitedServer> {
  const database: FreshDatabase =
    options.freshDatabase === false
      ? { args: [], dir: '', url: null, remove: () => undefined }
      : freshDatabase();
  const child = spawn(serverBinary(), [...database.args, ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk: Buffer) => {
    stderr += chunk.toString();
  });
  return new Promise((resolve) => {
    child.once('exit', (code) => {
      database.remove();
      resolve({ code, stderr });
    });
  });
}
