import { apiClient, type ApiClient } from '../api';
import { RealtimeChannel, type ChannelEnvironment } from './RealtimeChannel';
import { realtimeSocketUrl, webSocketBase } from './socketUrl';

async function requestTicket(api: ApiClient): Promise<string> {
  const body = await api.post('/realtime/ticket');
  if (typeof body === 'object' && body !== null && 'ticket' in body) {
    const ticket: unknown = body.ticket;
    if (typeof ticket === 'string' && ticket !== '') return ticket;
  }
  throw new Error('Realtime ticket missing from the answer');
}

/** The channel's environment in the page: the API client, real sockets, timers and window events. */
export function browserChannelEnvironment(api: ApiClient = apiClient): ChannelEnvironment {
  return {
    requestTicket: () => requestTicket(api),
    openSocket: (ticket) =>
      new WebSocket(realtimeSocketUrl(webSocketBase(api.baseUrl, window.location), ticket)),
    now: () => Date.now(),
    random: () => Math.random(),
    setTimer: (callback, ms) => window.setTimeout(callback, ms),
    clearTimer: (timer) => {
      window.clearTimeout(timer as number);
    },
    watchWakeUps: (onOnline, onVisible) => {
      const visibility = () => {
        if (document.visibilityState === 'visible') onVisible();
      };
      window.addEventListener('online', onOnline);
      document.addEventListener('visibilitychange', visibility);
      return () => {
        window.removeEventListener('online', onOnline);
        document.removeEventListener('visibilitychange', visibility);
      };
    },
  };
}

export function createBrowserChannel(): RealtimeChannel {
  return new RealtimeChannel(browserChannelEnvironment());
}
