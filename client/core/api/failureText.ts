import { isApiError, UNREACHABLE_SERVER_MESSAGE } from './ApiError';

/** The text of a failed action: the server's message, else the action's own fallback. */
export function failureText(error: unknown, fallback: string): string {
  return isApiError(error) ? error.message : fallback;
}

/**
 * The text of a failed save: as `failureText`, but a request that reached no server
 * (fetch fails with a TypeError: connection refused, offline) reads "Impossibile
 * contattare il server." rather than the browser's own words or a vague fallback.
 */
export function saveFailureText(error: unknown, fallback: string): string {
  return error instanceof TypeError ? UNREACHABLE_SERVER_MESSAGE : failureText(error, fallback);
}
