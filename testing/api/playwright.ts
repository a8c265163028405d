import type { APIRequestContext } from '@playwright/test';

import type { Transport } from './client';

/**
 * Requests through a browser test's request context: relative URLs go to its baseURL, the
 * stand-in server of the run.
 */
export function playwrightTransport(request: APIRequestContext): Transport {
  return async (method, url, init) => {
    const response = await request.fetch(url, {
      method,
      headers: init.headers,
      data: init.body,
      failOnStatusCode: false,
    });
    return {
      status: response.status(),
      headers: new Headers(response.headers()),
      text: await response.text(),
    };
  };
}
