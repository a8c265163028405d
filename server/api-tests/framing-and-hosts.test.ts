import { connect } from 'node:net';
import { describe, expect, it } from 'vitest';

import { accounts, baseUrl, call, companyNamed, expectError, signIn } from './support/api';

const { hostname, port } = new URL(baseUrl);

/**
 * Sends raw bytes on a new connection and answers everything the server writes until it closes
 * the connection, or until a short wait passes. With a `head`, it is sent first and those bytes only
 * once the server has answered "100 Continue".
 */
function exchange(bytes: string, head?: string): Promise<string> {
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname);
    let received = '';
    let sent = head === undefined;
    const timer = setTimeout(() => {
      socket.destroy();
      resolve(received);
    }, 2_000);
    socket.on('data', (chunk) => {
      received += chunk.toString('latin1');
      if (!sent && received.includes('HTTP/1.1 100 Continue\r\n\r\n')) {
        sent = true;
        socket.end(bytes);
      }
    });
    socket.on('close', () => {
      clearTimeout(timer);
      resolve(received);
    });
    socket.on('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    if (head === undefined) socket.end(bytes);
    else socket.write(head);
  });
}

/** A request's head, then its body only once the server answers "100 Continue". */
const exchangeWaitingToContinue = (head: string, body: string) => exchange(body, head);

const statusLines = (text: string) => text.match(/^HTTP\/1\.1 \d{3}/gm) ?? [];

describe('request framing', () => {
  // The body of each request is itself a request: read as "no body", it would run next.
  const smuggled = 'GET /api/v1/dev/outbox?to=x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n';
  const withBody = (headers: string) =>
    `POST /api/v1/auth/login/start HTTP/1.1\r\nHost: ${hostname}:${port}\r\n` +
    `Content-Type: application/json\r\n${headers}\r\n${smuggled}`;

  it.each([
    ['an unknown coding', 'Transfer-Encoding: xchunked\r\n'],
    ['chunked not last', 'Transfer-Encoding: chunked, identity\r\n'],
    ['a coding the server cannot decode', 'Transfer-Encoding: gzip, chunked\r\n'],
    ['two codings headers', 'Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n'],
    ['chunked beside a length', 'Transfer-Encoding: chunked\r\nContent-Length: 5\r\n'],
  ])('refuses %s with 400 and closes', async (_, headers) => {
    const answer = await exchange(withBody(headers));
    expect(statusLines(answer)).toEqual(['HTTP/1.1 400']);
    expect(answer).toMatch(/^connection: close\r$/im);
  });

  it('reads a chunked body', async () => {
    const body = '{"email":"chunk@mirtel.test"}';
    const answer = await exchange(
      `POST /api/v1/auth/login/start HTTP/1.1\r\nHost: ${hostname}:${port}\r\n` +
        'Content-Type: application/json\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n' +
        `${body.length.toString(16)}\r\n${body}\r\n0\r\n\r\n`,
    );
    expect(statusLines(answer)).toEqual(['HTTP/1.1 200']);
  });

  describe('a client that waits for "100 Continue" before the body', () => {
    const body = '{"email":"continue@mirtel.test"}';
    const head = (length: number) =>
      `POST /api/v1/auth/login/start HTTP/1.1\r\nHost: ${hostname}:${port}\r\n` +
      'Content-Type: application/json\r\nExpect: 100-continue\r\nConnection: close\r\n' +
      `Content-Length: ${String(length)}\r\n\r\n`;

    it('is told to go on, and its body is read and answered', async () => {
      const answer = await exchangeWaitingToContinue(head(body.length), body);
      expect(statusLines(answer)).toEqual(['HTTP/1.1 100', 'HTTP/1.1 200']);
    });

    it('is refused from the length alone when the body is too large', async () => {
      const answer = await exchangeWaitingToContinue(head(100 * 1024 * 1024), body);
      expect(statusLines(answer)).toEqual(['HTTP/1.1 413']);
    });
  });
});

describe('host names', () => {
  const get = (path: string, host: string) =>
    exchange(`GET /api/v1${path} HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n\r\n`);

  it.each([
    ['a foreign name', 'mirtel.attacker.example', 421],
    ['a foreign name with the port', `rebind.example:${port}`, 421],
    ['the loopback address on another port', `127.0.0.1:${String(Number(port) + 1)}`, 421],
    ['no name at all', '', 421],
    ['localhost', `localhost:${port}`, 200],
    ['the loopback address', `127.0.0.1:${port}`, 200],
  ])('%s gets %i from the outbox', async (_, host, status) => {
    const answer = await get(`/dev/outbox?to=${encodeURIComponent(accounts.owner)}`, host);
    expect(statusLines(answer)).toEqual([`HTTP/1.1 ${String(status)}`]);
    if (status === 421) expect(answer).not.toContain('"subject"');
  });

  it('refuses development events for a company the caller is not a member of', async () => {
    const member = await signIn(accounts.member);
    const owner = await signIn(accounts.owner);
    const bar = await companyNamed(owner.token, 'Bar Centrale');
    expectError(
      await call('POST', '/dev/events', {
        token: member.token,
        json: { kind: 'store.changed', companyId: bar.id },
      }),
      403,
      'Non hai accesso a questa società.',
    );
    expect(
      (
        await call('POST', '/dev/events', {
          token: owner.token,
          json: { kind: 'store.changed', companyId: bar.id },
        })
      ).status,
    ).toBe(200);
  });
});
