/** The page location fields the socket address needs. */
export interface PageLocation {
  protocol: string;
  host: string;
}

/**
 * The WebSocket base for an API base URL: an absolute http(s) base gets the ws(s)
 * scheme; a relative base (the browser build) is joined to the page's host, over
 * wss when the page came over https. Trailing slashes are dropped.
 */
export function webSocketBase(apiBase: string, page: PageLocation): string {
  const absolute = /^(https?):\/\//i.exec(apiBase);
  if (absolute?.[1]) {
    const scheme = absolute[1].toLowerCase() === 'https' ? 'wss' : 'ws';
    return `${scheme}://${apiBase.slice(absolute[0].length)}`.replace(/\/+$/, '');
  }
  const scheme = page.protocol.toLowerCase() === 'https:' ? 'wss' : 'ws';
  const path = apiBase.startsWith('/') ? apiBase : `/${apiBase}`;
  return `${scheme}://${page.host}${path}`.replace(/\/+$/, '');
}

export function realtimeSocketUrl(base: string, ticket: string): string {
  return `${base}/realtime/ws?ticket=${encodeURIComponent(ticket)}`;
}
