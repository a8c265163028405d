import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll } from 'vitest';

/**
 * Request mocking for unit tests. The page runs in a browser context (no shell
 * bridge), so the client talks to "/api/v1" on the test page's origin.
 */
export const server = setupServer();

/** Absolute URL of an API path as the client requests it in tests, for msw handlers. */
export function apiUrl(path: string): string {
  return new URL(`/api/v1${path.startsWith('/') ? path : `/${path}`}`, window.location.href).href;
}

/** Starts the mock server for the calling test file; unhandled requests fail the test. */
export function installMockServer(): void {
  beforeAll(() => {
    server.listen({ onUnhandledRequest: 'error' });
  });
  afterEach(() => {
    server.resetHandlers();
  });
  afterAll(() => {
    server.close();
  });
}

/**
 * A JSON answer (with its length) sent in two parts: the first `split` bytes at once,
 * the rest once `release` is called. Each call of `response` is a fresh answer.
 */
export function twoPartAnswer(body: Uint8Array, split: number, contentType = 'application/json') {
  let release = () => {};
  const gate = new Promise<void>((resolve) => {
    release = resolve;
  });
  const response = () =>
    new Response(
      new ReadableStream<Uint8Array>({
        async start(stream) {
          stream.enqueue(body.slice(0, split));
          await gate;
          stream.enqueue(body.slice(split));
          stream.close();
        },
      }),
      {
        status: 200,
        headers: { 'Content-Type': contentType, 'Content-Length': String(body.length) },
      },
    );
  return { response, release };
}
