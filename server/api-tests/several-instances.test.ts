import { describe, expect, it } from 'vitest';
import WebSocket from 'ws';

import { accounts, demoPassword, type Company, type Session } from './support/api';
import type { ServerMessage } from './support/socket';
import {
  freshDatabase,
  postgresSocketDir,
  startServer,
  type RunningServer,
} from './support/server-process';

// Two servers on one PostgreSQL database, as behind a load balancer. Only
// with PostgreSQL: a SQLite file belongs to one server.

interface Employee {
  id: string;
  firstName: string;
}

interface Answer<T> {
  status: number;
  body: T;
}

async function request<T = unknown>(
  server: RunningServer,
  method: string,
  path: string,
  options: { token?: string; json?: unknown } = {},
): Promise<Answer<T>> {
  const headers: Record<string, string> = { Accept: 'application/json' };
  if (options.json !== undefined) headers['Content-Type'] = 'application/json';
  if (options.token !== undefined) headers.Authorization = `Bearer ${options.token}`;
  const response = await fetch(`${server.url}/api/v1${path}`, {
    method,
    headers,
    body: options.json === undefined ? undefined : JSON.stringify(options.json),
  });
  const text = await response.text();
  return { status: response.status, body: (text === '' ? null : JSON.parse(text)) as T };
}

async function signInThrough(server: RunningServer, email: string): Promise<Session> {
  const start = await request<{ challengeId: string }>(server, 'POST', '/auth/login/start', {
    json: { email, area: 'erp' },
  });
  const { challengeId } = start.body;
  const password = await request<{ devCode: string }>(server, 'POST', '/auth/login/password', {
    json: { challengeId, password: demoPassword, deviceName: 'Chrome · Linux' },
  });
  const verify = await request<Session>(server, 'POST', '/auth/login/verify', {
    json: { challengeId, code: password.body.devCode, rememberDevice: false },
  });
  expect(verify.status).toBe(200);
  return verify.body;
}

function openSocket(server: RunningServer, ticket: string): Promise<WebSocket> {
  const socket = new WebSocket(
    `${server.url.replace(/^http/, 'ws')}/api/v1/realtime/ws?ticket=${encodeURIComponent(ticket)}`,
  );
  return new Promise((resolve, reject) => {
    socket.once('open', () => resolve(socket));
    socket.once('error', reject);
  });
}

function nextEvent(socket: WebSocket, kind: string): Promise<ServerMessage> {
  return new Promise((resolve) => {
    socket.on('message', (data: Buffer) => {
      const message = JSON.parse(data.toString()) as ServerMessage;
      if (message.type === 'event' && message.event.kind === kind) resolve(message);
    });
  });
}

describe.skipIf(postgresSocketDir === undefined)('several instances on one database', () => {
  it('seed once, share sessions, carry a write to the other’s sockets and run a due job once', async () => {
    const database = freshDatabase();
    const args = ['--dev', '--demo'];
    // Started together on an empty database: one migrates and seeds, the other waits and sees it.
    const [first, second] = await Promise.all([
      startServer(args, { database, keepDatabase: true }),
      startServer(args, { database, keepDatabase: true }),
    ]);
    try {
      const logs = () => [first.log(), second.log()];
      expect(logs().filter((log) => log.includes('demo data seeded'))).toHaveLength(1);
      expect(logs().filter((log) => log.includes('demo data not seeded again'))).toHaveLength(1);

      // Signed in through the first; the ticket and the socket through the second.
      const owner = await signInThrough(first, accounts.owner);
      const companies = await request<Company[]>(second, 'GET', '/companies', {
        token: owner.token,
      });
      const bar = companies.body.find((company) => company.name === 'Bar Centrale');
      if (bar === undefined) throw new Error('no Bar Centrale');
      const ticket = await request<{ ticket: string }>(second, 'POST', '/realtime/ticket', {
        token: owner.token,
      });
      const socket = await openSocket(second, ticket.body.ticket);
      const arrived = nextEvent(socket, 'employee.changed');

      const staff = await request<Employee[]>(first, 'GET', `/companies/${bar.id}/employees`, {
        token: owner.token,
      });
      const employee = staff.body[0];
      if (employee === undefined) throw new Error('no employee');
      const sent = Date.now();
      const update = await request<Employee>(
        first,
        'PATCH',
        `/companies/${bar.id}/employees/${employee.id}`,
        { token: owner.token, json: { firstName: `${employee.firstName}x` } },
      );
      expect(update.status).toBe(200);
      const message = await Promise.race([
        arrived,
        new Promise<null>((resolve) => setTimeout(() => resolve(null), 1000)),
      ]);
      expect(message, 'the event reached the other instance within a second').not.toBeNull();
      expect(Date.now() - sent).toBeLessThan(1500);
      if (message?.type === 'event') expect(message.event.employeeId).toBe(employee.id);

      // Signing out through the first closes the socket held by the second.
      const closed = new Promise((resolve) => socket.once('close', resolve));
      await request(first, 'POST', '/auth/logout', { token: owner.token });
      await closed;

      // The outbox purge is due at start on both: it ran on one of them only.
      const ran = logs()
        .join('\n')
        .split('\n')
        .filter((line) => line.includes('job realtime-outbox-purge ran'));
      expect(ran).toHaveLength(1);
    } finally {
      await Promise.all([first.stop(), second.stop()]);
      database.remove();
    }
  });
});
