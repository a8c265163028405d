import { describe, expect, it, vi } from 'vitest';
import { backoffDelay, RealtimeChannel, type ChannelSocket } from './RealtimeChannel';
import { RESYNC_KIND, type RealtimeEvent } from './realtimeEvents';

class FakeSocket implements ChannelSocket {
  readyState = 0;
  onopen: ((event: Event) => void) | null = null;
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: Event) => void) | null = null;
  onclose: ((event: CloseEvent) => void) | null = null;
  closed = false;
  constructor(readonly ticket: string) {}
  open() {
    this.readyState = 1;
    this.onopen?.(new Event('open'));
  }
  send(data: string) {
    this.onmessage?.(new MessageEvent('message', { data }));
  }
  drop() {
    this.readyState = 3;
    this.onclose?.(new CloseEvent('close'));
  }
  close() {
    this.closed = true;
    this.drop();
  }
}

/** A channel wired to hand-driven tickets, sockets, timers and wake-up triggers. */
function harness({ random = 0, ticketFails = false } = {}) {
  let now = 1_000;
  const sockets: FakeSocket[] = [];
  const timers: { fire: () => void; ms: number; cleared: boolean }[] = [];
  const noop = () => undefined;
  const wake: { online: () => void; visible: () => void } = { online: noop, visible: noop };
  let tickets = 0;
  const state = { ticketFails };
  const channel = new RealtimeChannel({
    requestTicket: () =>
      state.ticketFails
        ? Promise.reject(new Error('no ticket'))
        : Promise.resolve(`t${String(++tickets)}`),
    openSocket: (ticket) => {
      const socket = new FakeSocket(ticket);
      sockets.push(socket);
      return socket;
    },
    now: () => now,
    random: () => random,
    setTimer: (fire, ms) => {
      const timer = { fire, ms, cleared: false };
      timers.push(timer);
      return timer;
    },
    clearTimer: (timer) => {
      (timer as { cleared: boolean }).cleared = true;
    },
    watchWakeUps: (onOnline, onVisible) => {
      wake.online = onOnline;
      wake.visible = onVisible;
      return () => {
        wake.online = noop;
        wake.visible = noop;
      };
    },
  });
  const pendingTimers = () => timers.filter((t) => !t.cleared);
  return {
    channel,
    sockets,
    wake,
    state,
    advance: (ms: number) => (now += ms),
    lastSocket: () => sockets[sockets.length - 1] as FakeSocket,
    pendingTimers,
    /** Fires the one pending retry and lets the ticket request settle. */
    async fireRetry() {
      const timer = pendingTimers().at(-1);
      if (!timer) throw new Error('no retry pending');
      timer.cleared = true;
      timer.fire();
      await flush();
    },
  };
}

const flush = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

describe('backoffDelay', () => {
  it.each([
    [0, 0, 1000],
    [0, 1, 1500],
    [1, 0, 2000],
    [4, 0, 16000],
    [5, 0, 30000],
    [5, 1, 30500],
  ])('attempt %i with random %f waits %i ms', (attempt, random, expected) => {
    expect(backoffDelay(attempt, random)).toBe(expected);
  });
});

describe('RealtimeChannel', () => {
  it('goes online with a ticketed socket and records the pulse', async () => {
    const h = harness();
    h.channel.start();
    expect(h.channel.getSnapshot().status).toBe('connecting');
    await flush();
    expect(h.lastSocket().ticket).toBe('t1');
    h.lastSocket().open();
    expect(h.channel.getSnapshot()).toEqual({ status: 'online', lastPulseAt: 1000 });
    h.advance(5000);
    h.lastSocket().send('{"type":"ping"}');
    expect(h.channel.getSnapshot().lastPulseAt).toBe(6000);
  });

  it('backs off 1, 2, 4, 8, 16 s and then stays at 30 s after repeated drops', async () => {
    const h = harness();
    h.channel.start();
    await flush();
    const waits: number[] = [];
    for (let i = 0; i < 8; i++) {
      h.lastSocket().drop();
      expect(h.channel.getSnapshot().status).toBe('offline');
      const [timer] = h.pendingTimers();
      waits.push(timer?.ms ?? -1);
      await h.fireRetry();
    }
    expect(waits).toEqual([1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000]);
  });

  it('counts a failed ticket as a failed attempt and resets the count on open', async () => {
    const h = harness({ random: 1, ticketFails: true });
    h.channel.start();
    await flush();
    expect(h.pendingTimers().map((t) => t.ms)).toEqual([1500]);
    await h.fireRetry();
    expect(h.pendingTimers().map((t) => t.ms)).toEqual([2500]);
    h.state.ticketFails = false;
    await h.fireRetry();
    h.lastSocket().open();
    h.lastSocket().drop();
    expect(h.pendingTimers().map((t) => t.ms)).toEqual([1500]);
  });

  it('dispatches the resync signal on every reopen after the first and on a server resync', async () => {
    const h = harness();
    const seen: string[] = [];
    h.channel.subscribe('shift.changed', (e) => seen.push(`shift:${e.kind}`));
    h.channel.subscribe(RESYNC_KIND, (e) => seen.push(`resync:${String(e.id)}`));
    h.channel.start();
    await flush();
    h.lastSocket().open();
    expect(seen).toEqual([]);
    h.lastSocket().send(
      '{"type":"event","event":{"id":7,"kind":"shift.changed","companyId":"c1"}}',
    );
    h.lastSocket().drop();
    await h.fireRetry();
    h.lastSocket().open();
    h.lastSocket().send('{"type":"resync"}');
    expect(seen).toEqual(['shift:shift.changed', 'resync:0', 'resync:0']);
  });

  it('keeps the mark of the first open across a stop and a new start', async () => {
    const h = harness();
    const resyncs = vi.fn();
    h.channel.subscribe(RESYNC_KIND, resyncs);
    h.channel.start();
    await flush();
    h.lastSocket().open();
    h.channel.stop();
    h.channel.start();
    await flush();
    h.lastSocket().open();
    expect(resyncs).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['not JSON', 'hello'],
    ['an unknown type', '{"type":"hello"}'],
    ['an event without kind', '{"type":"event","event":{"id":1}}'],
    ['an event that is not an object', '{"type":"event","event":"x"}'],
    ['a JSON array', '[1,2]'],
  ])('ignores %s but still counts it as a pulse', async (_, text) => {
    const h = harness();
    const any = vi.fn();
    h.channel.subscribe('*', any);
    h.channel.start();
    await flush();
    h.lastSocket().open();
    h.advance(10);
    h.lastSocket().send(text);
    expect(any).not.toHaveBeenCalled();
    expect(h.channel.getSnapshot().lastPulseAt).toBe(1010);
  });

  it('calls the handlers of the kind in registration order, then the "*" ones', () => {
    const h = harness();
    const order: string[] = [];
    h.channel.subscribe('*', () => order.push('any'));
    h.channel.subscribe('news.changed', () => order.push('a'));
    const off = h.channel.subscribe('news.changed', () => order.push('b'));
    h.channel.subscribe('news.changed', () => {
      throw new Error('faulty subscriber');
    });
    h.channel.subscribe('news.changed', () => order.push('c'));
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const event = { kind: 'news.changed' } as RealtimeEvent;
    h.channel.dispatch(event);
    off();
    h.channel.dispatch(event);
    expect(order).toEqual(['a', 'b', 'c', 'any', 'a', 'c', 'any']);
    expect(error).toHaveBeenCalledTimes(2);
  });

  it('reconnects at once when the network is back, resetting the back-off', async () => {
    const h = harness();
    h.channel.start();
    await flush();
    for (let i = 0; i < 3; i++) {
      h.lastSocket().drop();
      await h.fireRetry();
    }
    h.lastSocket().drop();
    expect(h.pendingTimers().map((t) => t.ms)).toEqual([8000]);
    h.wake.online();
    expect(h.pendingTimers()).toEqual([]);
    await flush();
    h.lastSocket().drop();
    expect(h.pendingTimers().map((t) => t.ms)).toEqual([1000]);
  });

  it('reconnects when the page becomes visible only if the socket is not open', async () => {
    const h = harness();
    h.channel.start();
    await flush();
    h.lastSocket().open();
    h.wake.visible();
    await flush();
    expect(h.sockets).toHaveLength(1);
    h.lastSocket().drop();
    h.wake.visible();
    await flush();
    expect(h.sockets).toHaveLength(2);
    expect(h.pendingTimers()).toEqual([]);
  });

  it('stops for good: no retry, socket closed, offline, triggers removed', async () => {
    const h = harness();
    h.channel.start();
    await flush();
    h.lastSocket().open();
    h.channel.stop();
    expect(h.lastSocket().closed).toBe(true);
    expect(h.channel.getSnapshot().status).toBe('offline');
    expect(h.pendingTimers()).toEqual([]);
    h.wake.online();
    await flush();
    expect(h.sockets).toHaveLength(1);
  });

  it('drops a ticket that arrives after the channel was stopped', async () => {
    const h = harness();
    h.channel.start();
    h.channel.stop();
    await flush();
    expect(h.sockets).toHaveLength(0);
  });
});
