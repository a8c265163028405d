import {
  ANY_KIND,
  parseServerMessage,
  resyncEvent,
  type RealtimeEvent,
  type RealtimeHandler,
} from './realtimeEvents';

export type ChannelStatus = 'offline' | 'connecting' | 'online';

export interface ChannelSnapshot {
  status: ChannelStatus;
  /** Time (ms) of the last open or message, or null. */
  lastPulseAt: number | null;
}

/** The part of a WebSocket the channel uses. */
export interface ChannelSocket {
  readonly readyState: number;
  onopen: ((event: Event) => void) | null;
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: Event) => void) | null;
  onclose: ((event: CloseEvent) => void) | null;
  close: () => void;
}

const SOCKET_OPEN = 1;

export interface ChannelEnvironment {
  requestTicket: () => Promise<string>;
  openSocket: (ticket: string) => ChannelSocket;
  now: () => number;
  random: () => number;
  setTimer: (callback: () => void, ms: number) => unknown;
  clearTimer: (timer: unknown) => void;
  /** Registers the "network is back" and "page became visible" triggers; returns their removal. */
  watchWakeUps: (onOnline: () => void, onVisible: () => void) => () => void;
}

export const MAX_BACKOFF_MS = 30_000;
export const BACKOFF_JITTER_MS = 500;
const MAX_ATTEMPT = 5;

/** Wait before the next connection attempt: 1, 2, 4, 8, 16 s, then 30 s, plus 0–0.5 s. */
export function backoffDelay(attempt: number, random: number): number {
  return Math.min(MAX_BACKOFF_MS, 1000 * 2 ** attempt) + random * BACKOFF_JITTER_MS;
}

/**
 * Keeps one WebSocket open to the server while a user is signed in and turns
 * its messages into events for the subscribers. Reconnects with exponential
 * back-off and jitter; every reopen after an earlier successful open dispatches
 * the resync signal so screens catch up on what they missed.
 */
export class RealtimeChannel {
  private snapshot: ChannelSnapshot = { status: 'offline', lastPulseAt: null };
  private readonly handlers = new Map<string, Set<RealtimeHandler>>();
  private readonly listeners = new Set<() => void>();
  private socket: ChannelSocket | null = null;
  private retryTimer: unknown = null;
  private attempt = 0;
  private stopped = true;
  /** Numbers connection attempts, so an attempt overtaken by a newer one gives up. */
  private connectSeq = 0;
  /** Lives as long as the channel (the application): any earlier open makes a reopen a resync. */
  private openedBefore = false;
  private unwatch: (() => void) | null = null;

  constructor(private readonly env: ChannelEnvironment) {}

  getSnapshot(): ChannelSnapshot {
    return this.snapshot;
  }

  /** Notifies `listener` whenever the status or the last pulse changes. */
  onChange(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  subscribe(kind: string, handler: RealtimeHandler): () => void {
    let set = this.handlers.get(kind);
    if (!set) {
      set = new Set();
      this.handlers.set(kind, set);
    }
    set.add(handler);
    return () => {
      const current = this.handlers.get(kind);
      if (!current) return;
      current.delete(handler);
      if (current.size === 0) this.handlers.delete(kind);
    };
  }

  /** Starts the connection loop (a user signed in). */
  start(): void {
    if (!this.stopped) return;
    this.stopped = false;
    this.attempt = 0;
    this.unwatch = this.env.watchWakeUps(
      () => this.wakeUp(),
      () => {
        if (this.socket?.readyState !== SOCKET_OPEN) this.wakeUp();
      },
    );
    void this.connect();
  }

  /** Stops the loop (sign-out, user change, application end). */
  stop(): void {
    this.stopped = true;
    this.connectSeq++;
    this.cancelRetry();
    this.unwatch?.();
    this.unwatch = null;
    const socket = this.socket;
    this.socket = null;
    if (socket) this.discard(socket);
    this.setSnapshot({ ...this.snapshot, status: 'offline' });
  }

  dispatch(event: RealtimeEvent): void {
    const targets = [
      ...(this.handlers.get(event.kind) ?? []),
      ...(event.kind === ANY_KIND ? [] : (this.handlers.get(ANY_KIND) ?? [])),
    ];
    for (const handler of targets) {
      try {
        handler(event);
      } catch (error) {
        // One faulty subscriber must not keep the others from reloading.
        console.error('Realtime handler failed', error);
      }
    }
  }

  private wakeUp(): void {
    if (this.stopped) return;
    this.attempt = 0;
    void this.connect();
  }

  private async connect(): Promise<void> {
    if (this.stopped) return;
    const seq = ++this.connectSeq;
    this.cancelRetry();
    // A new attempt replaces whatever socket is left, so no stale close schedules a retry.
    const previous = this.socket;
    this.socket = null;
    if (previous) this.discard(previous);
    this.setSnapshot({ ...this.snapshot, status: 'connecting' });
    let ticket: string;
    try {
      ticket = await this.env.requestTicket();
    } catch {
      if (this.isLatestAttempt(seq)) this.scheduleRetry();
      return;
    }
    if (!this.isLatestAttempt(seq)) return;

    let socket: ChannelSocket;
    try {
      socket = this.env.openSocket(ticket);
    } catch {
      this.scheduleRetry();
      return;
    }
    this.socket = socket;
    socket.onopen = () => {
      if (this.stopped || this.socket !== socket) return;
      this.attempt = 0;
      this.setSnapshot({ status: 'online', lastPulseAt: this.env.now() });
      if (this.openedBefore) this.dispatch(resyncEvent(this.env.now()));
      this.openedBefore = true;
    };
    socket.onmessage = (message) => {
      if (this.stopped || this.socket !== socket) return;
      this.setSnapshot({ ...this.snapshot, lastPulseAt: this.env.now() });
      const parsed = parseServerMessage(message.data);
      if (parsed.type === 'event') this.dispatch(parsed.event);
      else if (parsed.type === 'resync') this.dispatch(resyncEvent(this.env.now()));
    };
    socket.onerror = () => {
      socket.close();
    };
    socket.onclose = () => {
      if (this.socket !== socket) return;
      this.socket = null;
      if (!this.stopped) this.scheduleRetry();
    };
  }

  /** False once the channel stopped or a newer attempt began while this one awaited its ticket. */
  private isLatestAttempt(seq: number): boolean {
    return !this.stopped && seq === this.connectSeq;
  }

  private scheduleRetry(): void {
    if (this.stopped) return;
    this.cancelRetry();
    const delay = backoffDelay(this.attempt, this.env.random());
    this.attempt = Math.min(this.attempt + 1, MAX_ATTEMPT);
    this.retryTimer = this.env.setTimer(() => {
      this.retryTimer = null;
      void this.connect();
    }, delay);
    this.setSnapshot({ ...this.snapshot, status: 'offline' });
  }

  private cancelRetry(): void {
    if (this.retryTimer !== null) this.env.clearTimer(this.retryTimer);
    this.retryTimer = null;
  }

  /** Closes a socket the channel no longer follows, without its handlers firing. */
  private discard(socket: ChannelSocket): void {
    socket.onopen = null;
    socket.onmessage = null;
    socket.onerror = null;
    socket.onclose = null;
    try {
      socket.close();
    } catch {
      // Closing a socket that never opened may throw in some engines; it is gone either way.
    }
  }

  private setSnapshot(next: ChannelSnapshot): void {
    if (next.status === this.snapshot.status && next.lastPulseAt === this.snapshot.lastPulseAt)
      return;
    this.snapshot = next;
    for (const listener of [...this.listeners]) listener();
  }
}
