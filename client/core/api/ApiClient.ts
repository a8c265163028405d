import { ApiError, TIMEOUT_MESSAGE, errorMessageFor } from './ApiError';
import { leadingItems } from './leadingItems';
import { isInsideShell } from './shellBridge';
import { sessionToken, type SessionTokenStore } from './sessionToken';

export const REQUEST_TIMEOUT_MS = 30_000;
export const UNAUTHORIZED_EVENT = 'mirtel:unauthorized';

/** Extra headers, an abort signal and other fetch settings; method and body are the operation's. */
export type RequestOptions = Omit<RequestInit, 'method' | 'body'>;

/**
 * A GET of a list that may be long: `onLeadingItems` receives the first records of an
 * array answer of more than `LEADING_ANSWER_BYTES` while the rest is still arriving,
 * once, before the call resolves with the whole answer.
 */
export interface ListRequestOptions extends RequestOptions {
  onLeadingItems?: (items: unknown[]) => void;
}

/** Answers longer than this show their leading records first (a screenful and more). */
export const LEADING_ANSWER_BYTES = 256 * 1024;
export const LEADING_ITEMS = 50;
const LEADING_SCAN_LIMIT = 1024 * 1024;

type FetchLike = (input: string, init: RequestInit) => Promise<Response>;

export interface ApiClientConfig {
  baseUrl: string;
  tokens?: SessionTokenStore;
  timeoutMs?: number;
  /** Defaults to the global fetch, looked up at each call. */
  fetch?: FetchLike;
}

/**
 * The API base: the ERP server's origin inside the desktop shell (a build-time
 * setting), the page's own origin in a browser. Trailing slashes are dropped.
 */
export function resolveApiBaseUrl(insideShell = isInsideShell()): string {
  const base = insideShell ? `${__MIRTEL_API_ORIGIN__.trim()}/api/v1` : '/api/v1';
  return base.replace(/\/+$/, '');
}

/** Reads a body as JSON when the server says so, else as text; anything unreadable is null. */
async function decodeBody(
  response: Response,
  onLeadingItems?: (items: unknown[]) => void,
): Promise<unknown> {
  const contentType = response.headers.get('Content-Type') ?? '';
  const json = contentType.includes('application/json');
  let text: string;
  try {
    text =
      json && onLeadingItems && response.body && longAnswer(response)
        ? await readStreaming(response.body, onLeadingItems)
        : await response.text();
  } catch {
    return null;
  }
  if (!json) return text;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return null;
  }
}

function longAnswer(response: Response): boolean {
  return Number(response.headers.get('Content-Length') ?? 0) > LEADING_ANSWER_BYTES;
}

/** The body's text, handing the leading records of the array it holds over as soon as they are in. */
async function readStreaming(
  body: ReadableStream<Uint8Array>,
  onLeadingItems: (items: unknown[]) => void,
): Promise<string> {
  const reader = body.getReader();
  const decoder = new TextDecoder();
  const parts: string[] = [];
  let received = '';
  let looked = false;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    const part = decoder.decode(value, { stream: true });
    parts.push(part);
    if (looked) continue;
    received += part;
    const items = leadingItems(received, LEADING_ITEMS);
    if (items === null) {
      // Only the start of an answer is looked at: each new part would scan it all again.
      if (received.length > LEADING_SCAN_LIMIT) {
        looked = true;
        received = '';
      }
      continue;
    }
    looked = true;
    received = '';
    try {
      onLeadingItems(items);
    } catch {
      // Only a first look: the whole answer decides what the caller gets.
    }
    // The rest may be in already: let the screen draw the leading records before reading on.
    await afterNextFrame();
  }
  parts.push(decoder.decode());
  return parts.join('');
}

/** Resolves after the next frame is drawn, or after 100 ms where none is (a hidden window). */
function afterNextFrame(): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, 100);
    if (typeof requestAnimationFrame !== 'function') return;
    requestAnimationFrame(() => {
      setTimeout(() => {
        clearTimeout(timer);
        resolve();
      }, 0);
    });
  });
}

/**
 * The one HTTP client: builds the URL, adds the session token and headers, limits
 * each request to 30 s, decodes the answer and turns every failed answer into an
 * ApiError. A 401 ends the session and tells the application through a window event.
 */
export class ApiClient {
  readonly baseUrl: string;
  private readonly tokens: SessionTokenStore;
  private readonly timeoutMs: number;
  private readonly fetchImpl: FetchLike;

  constructor(config: ApiClientConfig) {
    this.baseUrl = config.baseUrl.replace(/\/+$/, '');
    this.tokens = config.tokens ?? sessionToken;
    this.timeoutMs = config.timeoutMs ?? REQUEST_TIMEOUT_MS;
    this.fetchImpl = config.fetch ?? ((input, init) => globalThis.fetch(input, init));
  }

  url(path: string): string {
    return this.baseUrl + (path.startsWith('/') ? path : `/${path}`);
  }

  // The type argument is the caller's description of the server's answer.
  get<T = unknown>(path: string, options?: ListRequestOptions): Promise<T> {
    return this.request<T>('GET', path, undefined, options);
  }

  post<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<T> {
    return this.request<T>('POST', path, body, options);
  }

  put<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<T> {
    return this.request<T>('PUT', path, body, options);
  }

  patch<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<T> {
    return this.request<T>('PATCH', path, body, options);
  }

  delete<T = unknown>(path: string, options?: RequestOptions): Promise<T> {
    return this.request<T>('DELETE', path, undefined, options);
  }

  upload<T = unknown>(path: string, formData: FormData, options?: RequestOptions): Promise<T> {
    return this.request<T>('POST', path, formData, options);
  }

  /**
   * Fetches a file as binary data. No time-out (files may be large), and a 401 here
   * does not end the session: the file may simply be out of the user's reach.
   */
  async download(path: string): Promise<Blob> {
    const headers = new Headers({ Accept: '*/*' });
    const token = this.tokens.get();
    if (token) headers.set('Authorization', `Bearer ${token}`);
    const response = await this.fetchImpl(this.url(path), {
      method: 'GET',
      headers,
      credentials: 'include',
    });
    if (!response.ok) {
      const body = await decodeBody(response);
      throw new ApiError(errorMessageFor(response.status, body), response.status, body);
    }
    return response.blob();
  }

  private async request<T>(
    method: string,
    path: string,
    body: unknown,
    { onLeadingItems, ...options }: ListRequestOptions = {},
  ): Promise<T> {
    const headers = new Headers(options.headers);
    if (!headers.has('Accept')) headers.set('Accept', 'application/json');
    const isForm = body instanceof FormData;
    if (body !== undefined && !isForm && !headers.has('Content-Type')) {
      headers.set('Content-Type', 'application/json');
    }
    const token = this.tokens.get();
    if (token && !headers.has('Authorization')) headers.set('Authorization', `Bearer ${token}`);

    const controller = new AbortController();
    const timer = setTimeout(() => {
      controller.abort();
    }, this.timeoutMs);
    const callerSignal = options.signal;
    const abortFromCaller = () => {
      controller.abort();
    };
    if (callerSignal?.aborted) controller.abort();
    else callerSignal?.addEventListener('abort', abortFromCaller, { once: true });

    // The timer covers the whole exchange, body included: a server that sends its
    // headers and then stalls must end in the same time-out as one that never answers.
    try {
      let response: Response;
      try {
        response = await this.fetchImpl(this.url(path), {
          ...options,
          method,
          headers,
          body: body === undefined ? undefined : isForm ? body : JSON.stringify(body),
          signal: controller.signal,
          credentials: 'include',
        });
      } catch (error) {
        if (controller.signal.aborted) throw new ApiError(TIMEOUT_MESSAGE, 0, null);
        throw error;
      }

      if (!response.ok) {
        const payload = await this.decodeWithin(response, controller.signal);
        if (response.status === 401) {
          this.tokens.clear();
          window.dispatchEvent(new Event(UNAUTHORIZED_EVENT));
        }
        throw new ApiError(errorMessageFor(response.status, payload), response.status, payload);
      }
      if (response.status === 204) return undefined as T;
      return (await this.decodeWithin(response, controller.signal, onLeadingItems)) as T;
    } finally {
      clearTimeout(timer);
      callerSignal?.removeEventListener('abort', abortFromCaller);
    }
  }

  /** Decodes a body unless the request was aborted meanwhile, which is a time-out. */
  private async decodeWithin(
    response: Response,
    signal: AbortSignal,
    onLeadingItems?: (items: unknown[]) => void,
  ): Promise<unknown> {
    const decoded = await decodeBody(response, onLeadingItems);
    if (signal.aborted) throw new ApiError(TIMEOUT_MESSAGE, 0, null);
    return decoded;
  }
}

/** The application's client, on the base chosen once when the application loads. */
export const apiClient = new ApiClient({ baseUrl: resolveApiBaseUrl() });
