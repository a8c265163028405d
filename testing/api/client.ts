// Calls to the stand-in server's API for the API tests (Vitest, Node's fetch) and the browser
// tests (Playwright's request context). Runner-neutral: a helper that must succeed throws an
// Error naming the call and its answer; each runner's own assertions stay in its support files.

import type {
  BankConnectionInput,
  Company,
  OutboxMail,
  RealtimeEventInput,
  Session,
} from './records';

export const demoPassword = 'mirtel-demo';

/** The demo accounts that `--demo` seeds. */
export const accounts = {
  platform: 'platform@mirtel.test',
  owner: 'owner@mirtel.test',
  admin: 'admin@mirtel.test',
  manager: 'manager@mirtel.test',
  member: 'member@mirtel.test',
} as const;

export interface Reply<T = unknown> {
  status: number;
  body: T;
  headers: Headers;
}

export interface CallOptions {
  token?: string;
  /** Serialised as JSON. */
  json?: unknown;
  /** Sent as is, with a JSON content type. */
  raw?: string;
  headers?: Record<string, string>;
}

export interface RawAnswer {
  status: number;
  headers: Headers;
  text: string;
}

/** Sends one HTTP request to a URL under the server (`/api/v1/...`) and answers it whole. */
export type Transport = (
  method: string,
  url: string,
  init: { headers: Record<string, string>; body?: string },
) => Promise<RawAnswer>;

/** Requests through Node's fetch to the server at baseUrl (`http://127.0.0.1:PORT`). */
export function fetchTransport(baseUrl: string): Transport {
  return async (method, url, init) => {
    const response = await fetch(`${baseUrl}${url}`, { method, ...init });
    return { status: response.status, headers: response.headers, text: await response.text() };
  };
}

/** Sign-in options: the password and what the code step asks. */
export interface SignInOptions {
  password?: string;
  rememberDevice?: boolean;
  deviceName?: string;
  /** The device token of an earlier sign-in, which lets the password step skip the code. */
  deviceToken?: string | null;
}

export interface PasswordStep {
  challengeId: string;
  reply: Reply<{ session?: Session; maskedEmail?: string; devCode?: string }>;
}

/** The calls every kind of test makes, over the given transport. */
export function apiClient(transport: Transport) {
  /** One request to the API under /api/v1; the answer body is decoded JSON, text, or null. */
  async function call<T = unknown>(
    method: string,
    path: string,
    options: CallOptions = {},
  ): Promise<Reply<T>> {
    const headers: Record<string, string> = { Accept: 'application/json', ...options.headers };
    let body: string | undefined;
    if (options.json !== undefined || options.raw !== undefined) {
      headers['Content-Type'] = 'application/json';
      body = options.raw ?? JSON.stringify(options.json);
    }
    if (options.token !== undefined) headers.Authorization = `Bearer ${options.token}`;
    const answer = await transport(method, `/api/v1${path}`, { headers, body });
    let decoded: unknown = null;
    if (answer.text !== '') {
      decoded = answer.headers.get('content-type')?.includes('application/json')
        ? (JSON.parse(answer.text) as unknown)
        : answer.text;
    }
    return { status: answer.status, body: decoded as T, headers: answer.headers };
  }

  /** A call that must succeed (2xx); answers its body, or throws naming the call and answer. */
  async function succeed<T>(method: string, path: string, options: CallOptions = {}): Promise<T> {
    const reply = await call<T>(method, path, options);
    if (reply.status < 200 || reply.status > 299) {
      throw new Error(
        `${method} ${path} answered ${String(reply.status)}: ${JSON.stringify(reply.body)}`,
      );
    }
    return reply.body;
  }

  /** Steps one and two of the sign-in. */
  async function startAndPassword(
    email: string,
    options: SignInOptions = {},
  ): Promise<PasswordStep> {
    const start = await succeed<{ challengeId: string }>('POST', '/auth/login/start', {
      json: { email, area: 'erp' },
    });
    const reply = await call<PasswordStep['reply']['body']>('POST', '/auth/login/password', {
      json: {
        challengeId: start.challengeId,
        password: options.password ?? demoPassword,
        deviceToken: options.deviceToken ?? null,
        deviceName: options.deviceName ?? 'Chrome · Linux',
      },
    });
    return { challengeId: start.challengeId, reply };
  }

  /**
   * The whole sign-in, with the development code when the server asks for one; with
   * rememberDevice the session has a deviceToken.
   */
  async function signIn(email: string, options: SignInOptions = {}): Promise<Session> {
    const { challengeId, reply } = await startAndPassword(email, options);
    if (reply.status !== 200) {
      throw new Error(`the password step for ${email} answered ${String(reply.status)}`);
    }
    if (reply.body.session !== undefined) return reply.body.session;
    return succeed<Session>('POST', '/auth/login/verify', {
      json: {
        challengeId,
        code: reply.body.devCode,
        rememberDevice: options.rememberDevice ?? false,
        deviceName: options.deviceName ?? 'Chrome · Linux',
      },
    });
  }

  /** A GET that must succeed; answers its body. */
  function read<T>(path: string, token: string): Promise<T> {
    return succeed<T>('GET', path, { token });
  }

  function companiesOf(token: string): Promise<Company[]> {
    return read<Company[]>('/companies', token);
  }

  async function companyNamed(token: string, name: string): Promise<Company> {
    const company = (await companiesOf(token)).find((candidate) => candidate.name === name);
    if (company === undefined) throw new Error(`no company named ${name}`);
    return company;
  }

  /** Development mode's mail sink for one recipient, newest first. */
  function outbox(to: string): Promise<OutboxMail[]> {
    return succeed<OutboxMail[]>('GET', `/dev/outbox?to=${encodeURIComponent(to)}`);
  }

  /** Moves the server's clock forward (development mode only). */
  async function advanceClock(seconds: number): Promise<void> {
    await succeed('POST', '/dev/clock', { json: { advanceSeconds: seconds } });
  }

  /** Has the server emit a realtime event, as a change elsewhere would (development mode). */
  async function emitEvent(token: string, event: RealtimeEventInput): Promise<void> {
    await succeed('POST', '/dev/events', { token, json: event });
  }

  /**
   * Sets the simulated bank connection of a company (development mode; an administrator of it).
   * Keys left out stay as they were.
   */
  async function configureBank(
    token: string,
    companyId: string,
    connection: BankConnectionInput,
  ): Promise<void> {
    await succeed('PUT', `/dev/bank/${encodeURIComponent(companyId)}`, {
      token,
      json: connection,
    });
  }

  /** Plays the administrator who authorises a batch's draft in the bank's app. */
  async function authoriseBankBatch(token: string, batchId: string): Promise<void> {
    await succeed('POST', `/dev/bank/batches/${encodeURIComponent(batchId)}/authorise`, { token });
  }

  /** Plays the bank executing an authorised batch; the listed items fail. */
  async function executeBankBatch(
    token: string,
    batchId: string,
    failedItemIds: string[] = [],
  ): Promise<void> {
    await succeed('POST', `/dev/bank/batches/${encodeURIComponent(batchId)}/execute`, {
      token,
      json: { failedItemIds },
    });
  }

  /**
   * Has the server lose its next answer to this path (under /api/v1 or not), after the change
   * was committed: the caller gets a 500 (development mode).
   */
  async function loseNextAnswer(path: string, method?: string): Promise<void> {
    await succeed('POST', '/dev/faults', { json: { path, method } });
  }

  return {
    call,
    succeed,
    startAndPassword,
    signIn,
    read,
    companiesOf,
    companyNamed,
    outbox,
    advanceClock,
    emitEvent,
    configureBank,
    authoriseBankBatch,
    executeBankBatch,
    loseNextAnswer,
  };
}

export type ApiClient = ReturnType<typeof apiClient>;
