import { isApiError } from '../../core/api';

/** The text of a failed action: the server's message, else the action's own fallback. */
export function failureText(error: unknown, fallback: string): string {
  return isApiError(error) ? error.message : fallback;
}
