export {
  ApiClient,
  apiClient,
  resolveApiBaseUrl,
  REQUEST_TIMEOUT_MS,
  UNAUTHORIZED_EVENT,
  type ApiClientConfig,
  type RequestOptions,
} from './ApiClient';
export {
  ApiError,
  isApiError,
  errorMessageFor,
  TIMEOUT_MESSAGE,
  UNREACHABLE_SERVER_MESSAGE,
} from './ApiError';
export { apiPath, withQuery, type PathValue, type QueryValue } from './apiPath';
export {
  sessionToken,
  createSessionTokenStore,
  SESSION_TOKEN_KEY,
  type SessionTokenStore,
} from './sessionToken';
export { isInsideShell, invokeShell, type MirtelShellBridge } from './shellBridge';
export { failureText, saveFailureText } from './failureText';
