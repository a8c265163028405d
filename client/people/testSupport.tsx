import { http, HttpResponse, type JsonBodyType } from 'msw';
import type { ReactNode } from 'react';
import type { RealtimeContextValue } from '../core/data';
import type { Store } from '../core/workspace';
import { apiUrl, server } from '../test/msw';
import { renderInApp, testCompany, testWorkspace } from '../test/harness';

export const COMPANY_ID = 'c1';

/** A complete location record as the server answers it. */
export const MILANO_LOCATION = {
  id: 'l1',
  code: 'MI-01',
  name: 'Milano Duomo',
  kind: 'store',
  address: 'Piazza Duomo 1',
  city: 'Milano',
  postalCode: '20121',
  province: 'MI',
  country: 'IT',
  timezone: 'Europe/Rome',
  businessDayCutoff: '05:00:00',
  workStartTime: '09:00:00',
  workEndTime: '17:00',
  gettoneCents: 250,
  isActive: true,
};

export const TEST_STORES: Store[] = [
  { id: 's1', name: 'Milano Centro', code: 'MI-01', isActive: true },
  { id: 's2', name: 'Torino', code: 'TO-01', isActive: true },
  { id: 's3', name: 'Chiuso', code: 'OLD', isActive: false },
];

interface PeopleRenderOptions {
  path?: string;
  /** The user's role in the active company; "owner" by default. */
  role?: string | null;
  /** No active company when false. */
  company?: boolean;
  realtime?: RealtimeContextValue;
  stores?: Store[];
}

/** Renders a people screen inside the application's holders, with company c1 active. */
export function renderPeople(ui: ReactNode, options: PeopleRenderOptions = {}) {
  const company = {
    ...testCompany(COMPANY_ID, 'Bar Centrale'),
    membershipRole: options.role ?? 'owner',
  };
  const workspace = testWorkspace({
    companies: [company],
    activeCompanyId: options.company === false ? '' : COMPANY_ID,
    stores: options.stores ?? TEST_STORES,
  });
  const view = renderInApp(ui, {
    path: options.path ?? '/',
    workspace,
    ...(options.realtime ? { realtime: options.realtime } : {}),
  });
  return { ...view, workspace };
}

type Method = 'get' | 'post' | 'put' | 'patch' | 'delete';

type Reply = JsonBodyType | Response;

function isReplyFunction(value: unknown): value is (call: number) => Reply | Promise<Reply> {
  return typeof value === 'function';
}

export interface RecordedRequest {
  url: string;
  body: unknown;
}

/**
 * Answers `method path` with `answer` (a JSON body, or a function of the call number)
 * and records every request with its decoded JSON body.
 */
export function answer(
  method: Method,
  path: string,
  reply: Reply | ((call: number) => Reply | Promise<Reply>),
): RecordedRequest[] {
  const replyTo = (call: number) => (isReplyFunction(reply) ? reply(call) : reply);
  const seen: RecordedRequest[] = [];
  server.use(
    http[method](apiUrl(path), async ({ request }) => {
      const text = await request.text();
      seen.push({
        url: request.url,
        body: text === '' ? undefined : (JSON.parse(text) as unknown),
      });
      const result = await replyTo(seen.length);
      return result instanceof Response ? result : HttpResponse.json(result);
    }),
  );
  return seen;
}

/** A refusal with the server's message. */
export function refusal(status: number, message: string): Response {
  return HttpResponse.json({ message }, { status });
}
