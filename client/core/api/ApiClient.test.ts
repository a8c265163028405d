import { http, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { apiUrl, server, installMockServer, twoPartAnswer } from '../../test/msw';
import {
  ApiClient,
  LEADING_ANSWER_BYTES,
  LEADING_ITEMS,
  resolveApiBaseUrl,
  UNAUTHORIZED_EVENT,
} from './ApiClient';
import { ApiError } from './ApiError';
import { sessionToken } from './sessionToken';

installMockServer();

const client = new ApiClient({ baseUrl: '/api/v1/' });

/** Records the request the server received and answers with the given response. */
function capture(
  method: 'get' | 'post' | 'put' | 'patch' | 'delete',
  path: string,
  answer?: Response,
) {
  const seen: { request?: Request; body?: string } = {};
  server.use(
    http[method](apiUrl(path), async ({ request }) => {
      seen.request = request.clone();
      seen.body = await request.text();
      return answer ?? HttpResponse.json({ ok: true });
    }),
  );
  return seen;
}

async function failure(promise: Promise<unknown>): Promise<ApiError> {
  const error: unknown = await promise.then(
    () => undefined,
    (e: unknown) => e,
  );
  expect(error).toBeInstanceOf(ApiError);
  return error as ApiError;
}

describe('ApiClient request pipeline', () => {
  it('sends JSON with the default headers, the session token and cookies', async () => {
    sessionToken.set('tok-1');
    const seen = capture('post', '/companies/7/locations');
    await expect(client.post('companies/7/locations', { name: 'Bar' })).resolves.toEqual({
      ok: true,
    });
    const headers = seen.request?.headers;
    expect(headers?.get('accept')).toBe('application/json');
    expect(headers?.get('content-type')).toBe('application/json');
    expect(headers?.get('authorization')).toBe('Bearer tok-1');
    expect(seen.request?.credentials).toBe('include');
    expect(seen.body).toBe('{"name":"Bar"}');
    sessionToken.clear();
  });

  it('keeps the caller’s own Accept and Authorization headers', async () => {
    sessionToken.set('tok-1');
    const seen = capture('get', '/me');
    await client.get('/me', { headers: { Accept: 'text/plain', Authorization: 'Bearer other' } });
    expect(seen.request?.headers.get('accept')).toBe('text/plain');
    expect(seen.request?.headers.get('authorization')).toBe('Bearer other');
    sessionToken.clear();
  });

  it('sends no token and no content type when there is neither', async () => {
    const seen = capture('post', '/auth/logout');
    await client.post('/auth/logout');
    expect(seen.request?.headers.get('authorization')).toBeNull();
    expect(seen.request?.headers.get('content-type')).toBeNull();
    expect(seen.body).toBe('');
  });

  it('uploads multipart form data without a JSON content type', async () => {
    const seen = capture('post', '/files');
    const form = new FormData();
    form.append('name', 'contract.pdf');
    await client.upload('/files', form);
    expect(seen.request?.headers.get('content-type')).toMatch(/^multipart\/form-data; boundary=/);
    expect(seen.body).toContain('contract.pdf');
  });

  it.each([
    ['204 No Content', new HttpResponse(null, { status: 204 }), undefined],
    [
      '200 with an empty JSON body',
      new HttpResponse('', { status: 200, headers: { 'Content-Type': 'application/json' } }),
      null,
    ],
    [
      '200 with broken JSON',
      new HttpResponse('{"a":', { headers: { 'Content-Type': 'application/json; charset=utf-8' } }),
      null,
    ],
    ['200 with text', HttpResponse.text('pong'), 'pong'],
    ['200 with JSON', HttpResponse.json([1, 2]), [1, 2]],
  ])('decodes %s', async (_name, answer, expected) => {
    capture('delete', '/thing', answer);
    await expect(client.delete('/thing')).resolves.toEqual(expected);
  });

  it.each([
    [
      'a JSON message',
      422,
      HttpResponse.json({ message: 'Nome obbligatorio.' }, { status: 422 }),
      'Nome obbligatorio.',
      { message: 'Nome obbligatorio.' },
    ],
    [
      'a numeric message',
      409,
      HttpResponse.json({ message: 42 }, { status: 409 }),
      '42',
      { message: 42 },
    ],
    ['a JSON array', 400, HttpResponse.json(['x'], { status: 400 }), 'HTTP 400', ['x']],
    ['a text body', 500, HttpResponse.text('boom', { status: 500 }), 'HTTP 500', 'boom'],
    [
      'HTML claiming to be JSON',
      502,
      new HttpResponse('<html>', { status: 502, headers: { 'Content-Type': 'application/json' } }),
      'HTTP 502',
      null,
    ],
    [
      'an object message',
      400,
      HttpResponse.json({ message: { code: 1 } }, { status: 400 }),
      'HTTP 400',
      { message: { code: 1 } },
    ],
    [
      'a null message',
      403,
      HttpResponse.json({ message: null }, { status: 403 }),
      'HTTP 403',
      { message: null },
    ],
    ['no body', 404, new HttpResponse(null, { status: 404 }), 'HTTP 404', ''],
  ])(
    'turns an error answer with %s into an ApiError',
    async (_name, status, answer, message, payload) => {
      capture('get', '/fail', answer);
      const error = await failure(client.get('/fail'));
      expect(error).toMatchObject({ name: 'ApiError', message, status, payload });
    },
  );

  it('ends the session on 401 and still fails the call', async () => {
    sessionToken.set('expired');
    const listener = vi.fn();
    window.addEventListener(UNAUTHORIZED_EVENT, listener);
    capture('get', '/me', HttpResponse.json({ message: 'Sessione scaduta' }, { status: 401 }));
    const error = await failure(client.get('/me'));
    window.removeEventListener(UNAUTHORIZED_EVENT, listener);
    expect(error).toMatchObject({ status: 401, message: 'Sessione scaduta' });
    expect(listener).toHaveBeenCalledTimes(1);
    expect(sessionToken.get()).toBeNull();
    expect(window.localStorage.getItem('mirtel.token')).toBeNull();
  });

  it('passes a network failure through unchanged', async () => {
    server.use(http.get(apiUrl('/down'), () => HttpResponse.error()));
    const error: unknown = await client.get('/down').catch((e: unknown) => e);
    expect(error).toBeInstanceOf(TypeError);
  });
});

describe('ApiClient time-out and abort', () => {
  /** A transport that never answers but honours abort, like fetch. */
  const hangingFetch = vi.fn(
    (_url: string, init: RequestInit) =>
      new Promise<Response>((_resolve, reject) => {
        const fail = () => {
          reject(new DOMException('aborted', 'AbortError'));
        };
        if (init.signal?.aborted) fail();
        init.signal?.addEventListener('abort', fail);
      }),
  );

  it('fails after 30 s with status 0', async () => {
    vi.useFakeTimers();
    const slow = new ApiClient({ baseUrl: '/api/v1', fetch: hangingFetch });
    const outcome = slow.get('/slow').catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(29_999);
    expect(vi.getTimerCount()).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(await outcome).toMatchObject({
      message: 'Il server non ha risposto in tempo.',
      status: 0,
      payload: null,
    });
    expect(vi.getTimerCount()).toBe(0);
    vi.useRealTimers();
  });

  it('fails after 30 s when the headers arrive but the body stalls', async () => {
    vi.useFakeTimers();
    const stalledBody = (_url: string, init: RequestInit) =>
      Promise.resolve(
        new Response(
          new ReadableStream({
            start(stream) {
              init.signal?.addEventListener('abort', () => {
                stream.error(new DOMException('aborted', 'AbortError'));
              });
            },
          }),
          { status: 200, headers: { 'Content-Type': 'application/json' } },
        ),
      );
    const slow = new ApiClient({ baseUrl: '/api/v1', fetch: stalledBody });
    const outcome = slow.get('/stalls').catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(await outcome).toMatchObject({
      status: 0,
      message: 'Il server non ha risposto in tempo.',
    });
    expect(vi.getTimerCount()).toBe(0);
    vi.useRealTimers();
  });

  it.each([
    ['aborted during the request', false],
    ['already aborted', true],
  ])('fails with the time-out error when the caller’s signal is %s', async (_name, early) => {
    const slow = new ApiClient({ baseUrl: '/api/v1', fetch: hangingFetch });
    const caller = new AbortController();
    if (early) caller.abort();
    const outcome = slow.get('/slow', { signal: caller.signal }).catch((e: unknown) => e);
    caller.abort();
    expect(await outcome).toMatchObject({
      status: 0,
      message: 'Il server non ha risposto in tempo.',
    });
  });

  it('lets a download run past 30 s', async () => {
    vi.useFakeTimers();
    const slow = new ApiClient({ baseUrl: '/api/v1', fetch: hangingFetch });
    let settled = false;
    void slow.download('/big').finally(() => (settled = true));
    await vi.advanceTimersByTimeAsync(120_000);
    expect(settled).toBe(false);
    expect(hangingFetch.mock.lastCall?.[1].signal).toBeUndefined();
    vi.useRealTimers();
  });
});

describe('ApiClient leading records of a long list', () => {
  const records = Array.from({ length: 5000 }, (_, index) => ({
    id: `s-${String(index)}`,
    name: `Dipendente "${String(index)}" [turno], {sede}`,
  }));
  const whole = new TextEncoder().encode(JSON.stringify(records));

  /** Answers `body` in two parts; the second waits for `release`. */
  function twoParts(body: Uint8Array, contentType = 'application/json') {
    const { response, release } = twoPartAnswer(body, 20_000, contentType);
    const fetch = () => Promise.resolve(response());
    return { client: new ApiClient({ baseUrl: '/api/v1', fetch }), release };
  }

  it('hands the first records over once, before the whole answer', async () => {
    expect(whole.length).toBeGreaterThan(LEADING_ANSWER_BYTES);
    const { client: streaming, release } = twoParts(whole);
    const leading = vi.fn();
    const answer = streaming.get('/sessions', { onLeadingItems: leading });
    await vi.waitFor(() => {
      expect(leading).toHaveBeenCalledTimes(1);
    });
    expect(leading).toHaveBeenCalledWith(records.slice(0, LEADING_ITEMS));
    release();
    await expect(answer).resolves.toEqual(records);
    expect(leading).toHaveBeenCalledTimes(1);
  });

  it.each([
    [
      'a short answer',
      new TextEncoder().encode(JSON.stringify(records.slice(0, 200))),
      'application/json',
    ],
    [
      'an answer that is not an array',
      new TextEncoder().encode(JSON.stringify({ records })),
      'application/json',
    ],
    ['an answer that is not JSON', whole, 'text/plain'],
  ])('waits for the whole of %s', async (_name, body, contentType) => {
    const { client: streaming, release } = twoParts(body, contentType);
    const leading = vi.fn();
    const answer = streaming.get('/sessions', { onLeadingItems: leading });
    release();
    await answer;
    expect(leading).not.toHaveBeenCalled();
  });

  it('still answers the whole list when the first look fails', async () => {
    const { client: streaming, release } = twoParts(whole);
    const answer = streaming.get('/sessions', {
      onLeadingItems: () => {
        release();
        throw new Error('first look refused');
      },
    });
    await expect(answer).resolves.toEqual(records);
  });
});

describe('ApiClient.download', () => {
  it('returns the body as binary data with Accept */* and the token', async () => {
    sessionToken.set('tok-2');
    const seen = capture(
      'get',
      '/files/3',
      new HttpResponse(new Uint8Array([1, 2, 3]), {
        headers: { 'Content-Type': 'application/pdf' },
      }),
    );
    const blob = await client.download('/files/3');
    expect(new Uint8Array(await blob.arrayBuffer())).toEqual(new Uint8Array([1, 2, 3]));
    expect(seen.request?.headers.get('accept')).toBe('*/*');
    expect(seen.request?.headers.get('authorization')).toBe('Bearer tok-2');
    sessionToken.clear();
  });

  it('fails on 401 with the server’s message and keeps the session', async () => {
    sessionToken.set('still-valid');
    const listener = vi.fn();
    window.addEventListener(UNAUTHORIZED_EVENT, listener);
    capture('get', '/files/4', HttpResponse.json({ message: 'Non autorizzato' }, { status: 401 }));
    const error = await failure(client.download('/files/4'));
    window.removeEventListener(UNAUTHORIZED_EVENT, listener);
    expect(error).toMatchObject({ status: 401, message: 'Non autorizzato' });
    expect(listener).not.toHaveBeenCalled();
    expect(sessionToken.get()).toBe('still-valid');
    sessionToken.clear();
  });
});

describe('resolveApiBaseUrl', () => {
  it.each([
    [true, 'http://127.0.0.1:8080/api/v1'],
    [false, '/api/v1'],
  ])('inside the shell: %s → %s', (inside, expected) => {
    expect(resolveApiBaseUrl(inside)).toBe(expected);
  });
});
