import { describe, expect, it } from 'vitest';
import { ApiError } from './ApiError';
import { failureText, saveFailureText } from './failureText';

const FALLBACK = 'Impossibile salvare.';
const UNREACHABLE = 'Impossibile contattare il server.';

describe('failure texts', () => {
  it.each([
    [
      'a refusal keeps the server’s message',
      new ApiError('Codice già usato.', 409),
      'Codice già usato.',
      'Codice già usato.',
    ],
    [
      'a time-out keeps its text',
      new ApiError('Il server non ha risposto in tempo.', 0),
      'Il server non ha risposto in tempo.',
      'Il server non ha risposto in tempo.',
    ],
    ['a request that reached no server', new TypeError('Failed to fetch'), FALLBACK, UNREACHABLE],
    ['the same in another engine’s words', new TypeError('Load failed'), FALLBACK, UNREACHABLE],
    ['any other failure', new Error('boom'), FALLBACK, FALLBACK],
    ['a thrown non-error', 'boom', FALLBACK, FALLBACK],
  ])('%s', (_case, error, action, save) => {
    expect(failureText(error, FALLBACK)).toBe(action);
    expect(saveFailureText(error, FALLBACK)).toBe(save);
  });
});
