/** The one error type of the API client: a text to show, the HTTP status and the decoded body. */
export class ApiError extends Error {
  override readonly name = 'ApiError';
  readonly status: number;
  readonly payload: unknown;

  constructor(message: string, status: number, payload: unknown = null) {
    super(message);
    this.status = status;
    this.payload = payload;
  }
}

export const TIMEOUT_MESSAGE = 'Il server non ha risposto in tempo.';

/** Shown for a request that reached no server (network down, server stopped), instead of the browser’s own words. */
export const UNREACHABLE_SERVER_MESSAGE = 'Impossibile contattare il server.';

/**
 * The message of a failed response: the body's `message` when it is a plain value,
 * otherwise "HTTP {status}". Objects, arrays, null and blank texts never reach the
 * user as "[object Object]" or an empty alert.
 */
export function errorMessageFor(status: number, body: unknown): string {
  if (typeof body === 'object' && body !== null && !Array.isArray(body) && 'message' in body) {
    const message: unknown = body.message;
    if (
      typeof message === 'number' ||
      typeof message === 'boolean' ||
      typeof message === 'bigint' ||
      (typeof message === 'string' && message.trim() !== '')
    ) {
      return String(message);
    }
  }
  return `HTTP ${status}`;
}

export function isApiError(error: unknown): error is ApiError {
  return error instanceof ApiError;
}
