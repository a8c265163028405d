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
