import { mkdtempSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { afterAll, describe, expect, it } from 'vitest';

import { runRefusedServer, startServer, type RunningServer } from './support/server-process';

// These start servers of their own, with other options than the shared one.
const started: RunningServer[] = [];
const siteDir = mkdtempSync(path.join(tmpdir(), 'mirtel-site-'));

afterAll(async () => {
  await Promise.all(started.map((server) => server.stop()));
  rmSync(siteDir, { recursive: true, force: true });
});

async function start(args: string[]): Promise<RunningServer> {
  const server = await startServer(args);
  started.push(server);
  return server;
}

async function postJson(url: string, body: unknown): Promise<{ status: number; body: unknown }> {
  const response = await fetch(url, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: (await response.json()) as unknown };
}

describe('server options', () => {
  it('without --dev has no development tools and never returns the code', async () => {
    const server = await start(['--demo', '--demo-password', 'another-secret']);
    expect((await fetch(`${server.url}/api/v1/dev/outbox`)).status).toBe(404);
    expect((await postJson(`${server.url}/api/v1/dev/clock`, { advanceSeconds: 1 })).status).toBe(
      404,
    );

    const start1 = await postJson(`${server.url}/api/v1/auth/login/start`, {
      email: 'owner@mirtel.test',
      area: 'erp',
    });
    const { challengeId } = start1.body as { challengeId: string };
    const wrong = await postJson(`${server.url}/api/v1/auth/login/password`, {
      challengeId,
      password: 'mirtel-demo',
    });
    expect(wrong.status).toBe(422);
    const right = await postJson(`${server.url}/api/v1/auth/login/password`, {
      challengeId,
      password: 'another-secret',
    });
    expect(right).toEqual({ status: 200, body: { maskedEmail: 'o•••@mirtel.test' } });
  });

  it('serves the browser build with the start page for every other path', async () => {
    mkdirSync(path.join(siteDir, 'assets'));
    writeFileSync(path.join(siteDir, 'index.html'), '<!doctype html><title>Mirtel Work</title>');
    writeFileSync(path.join(siteDir, 'theme-init.js'), 'void 0;');
    writeFileSync(path.join(siteDir, 'assets', 'index-abc.js'), 'export {};');
    const server = await start(['--static', siteDir]);

    const script = await fetch(`${server.url}/assets/index-abc.js`);
    expect(script.headers.get('content-type')).toBe('text/javascript; charset=utf-8');
    for (const page of ['/', '/staff/42', '/settings/utenti', '/..%2F..%2Fetc%2Fpasswd']) {
      const response = await fetch(`${server.url}${page}`);
      expect(response.status).toBe(200);
      expect(await response.text()).toBe('<!doctype html><title>Mirtel Work</title>');
      expect(response.headers.get('content-security-policy')).toContain("script-src 'self'");
    }
    const api = await fetch(`${server.url}/api/v1/unknown`);
    expect(api.status).toBe(404);
    expect(await api.json()).toEqual({ message: 'Risorsa non trovata.' });
  });

  it('refuses to listen beyond loopback unless told --public', async () => {
    const refused = await runRefusedServer(['--listen', '0.0.0.0:0']);
    expect(refused.code).toBe(2);
    expect(refused.stderr).toContain('--public');
    expect((await runRefusedServer(['--listen', 'nonsense'])).code).toBe(2);
  });

  it('names an unreachable database in one line, never its password, and exits with 2', async () => {
    // Nothing listens on port 1 of the loopback address.
    const refused = await runRefusedServer(
      ['--db', 'postgresql://mirtel:s3cret-pw@127.0.0.1:1/erp', '--listen', '127.0.0.1:0'],
      { freshDatabase: false },
    );
    expect(refused.code).toBe(2);
    expect(refused.stderr.trim().split('\n')).toHaveLength(1);
    expect(refused.stderr).toContain('127.0.0.1:1/erp');
    expect(refused.stderr).not.toContain('s3cret-pw');
  });

  it('keeps the pulse interval fixed outside development mode', async () => {
    const refused = await runRefusedServer(['--dev-pulse-ms', '100']);
    expect(refused.code).toBe(2);
    expect(refused.stderr).toContain('--dev');
  });
});
