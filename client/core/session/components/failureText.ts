import { isApiError } from '../../api';

/** The server's message for an ApiError, else the action's own text. */
export function failureText(error: unknown, fallback: string): string {
  return isApiError(error) ? error.message : fallback;
}
