import { afterEach } from 'vitest';
import WebSocket from 'ws';

import { baseUrl, call } from './api';

export interface EventMessage {
  type: 'event';
  event: {
    id: number;
    kind: string;
    companyId: string;
    storeId: string | null;
    employeeId: string | null;
    recipientUserId: string | null;
    audience: string;
    entityId: string | null;
    createdAt: string;
  };
}

export type ServerMessage = EventMessage | { type: 'resync' } | { type: 'ping' };

export function socketUrl(ticket: string): string {
  return `${baseUrl.replace(/^http/, 'ws')}/api/v1/realtime/ws?ticket=${encodeURIComponent(ticket)}`;
}

export async function ticketFor(token: string): Promise<string> {
  const reply = await call<{ ticket: string }>('POST', '/realtime/ticket', { token });
  if (reply.status !== 200) throw new Error(`ticket refused with ${reply.status}`);
  return reply.body.ticket;
}

/** An open realtime socket that records what the server sends. */
export class LiveSocket {
  readonly messages: ServerMessage[] = [];
  private waiters: (() => void)[] = [];
  readonly closed: Promise<number>;

  private constructor(readonly socket: WebSocket) {
    socket.on('message', (data: Buffer) => {
      this.messages.push(JSON.parse(data.toString()) as ServerMessage);
      for (const wake of this.waiters.splice(0)) wake();
    });
    this.closed = new Promise((resolve) => socket.once('close', (code: number) => resolve(code)));
  }

  static async open(ticket: string): Promise<LiveSocket> {
    const socket = new WebSocket(socketUrl(ticket));
    await new Promise<void>((resolve, reject) => {
      socket.once('open', () => resolve());
      socket.once('error', reject);
    });
    return new LiveSocket(socket);
  }

  /** Waits for the first message (from the start of the socket) that satisfies the predicate. */
  async waitForMessage(
    predicate: (message: ServerMessage) => boolean,
    timeoutMs = 3000,
  ): Promise<ServerMessage> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const found = this.messages.find(predicate);
      if (found !== undefined) return found;
      const left = deadline - Date.now();
      if (left <= 0) throw new Error('message did not arrive');
      await new Promise<void>((resolve) => {
        const timer = setTimeout(resolve, left);
        this.waiters.push(() => {
          clearTimeout(timer);
          resolve();
        });
      });
    }
  }

  /** Waits for the first event (from the start of the socket) that satisfies the predicate. */
  async waitForEvent(
    predicate: (event: EventMessage['event']) => boolean,
    timeoutMs = 3000,
  ): Promise<EventMessage['event']> {
    const found = await this.waitForMessage(
      (message) => message.type === 'event' && predicate(message.event),
      timeoutMs,
    );
    return (found as EventMessage).event;
  }

  events(): EventMessage['event'][] {
    return this.messages.flatMap((message) => (message.type === 'event' ? [message.event] : []));
  }

  close(): void {
    this.socket.close();
  }
}

/** Tries to open a socket that the server must refuse; resolves with the HTTP status it answered. */
export function refusedStatus(url: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(url);
    socket.once('open', () => {
      socket.close();
      reject(new Error('the socket was opened'));
    });
    socket.once('unexpected-response', (_request, response) => {
      resolve(response.statusCode ?? 0);
      socket.terminate();
    });
    socket.once('error', () => undefined);
  });
}

/**
 * Answers a function that opens a live socket for a session; every socket it opened is closed
 * after the test. Call it once at the top of a test file.
 */
export function socketOpener(): (session: { token: string }) => Promise<LiveSocket> {
  const open: LiveSocket[] = [];
  afterEach(() => {
    for (const socket of open.splice(0)) socket.close();
  });
  return async (session) => {
    const socket = await LiveSocket.open(await ticketFor(session.token));
    open.push(socket);
    return socket;
  };
}
