import { http, HttpResponse, type JsonBodyType } from 'msw';
import type { ReactNode } from 'react';
import type { RealtimeContextValue } from '../core/data';
import { apiUrl, server } from '../test/msw';
import { renderInApp, testCompany, testWorkspace } from '../test/harness';

export const COMPANY_ID = 'c1';

interface AdminRenderOptions {
  path?: string;
  /** The user's role in the active company; "owner" by default. */
  role?: string | null;
  /** The active company runs the platform. */
  platformOwner?: boolean;
  /** The active company's name; "Bar Centrale" by default. */
  companyName?: string;
  /** No active company when false. */
  company?: boolean;
  realtime?: RealtimeContextValue;
}

/** Renders an administration screen inside the application's holders, with company c1 active. */
export function renderAdmin(ui: ReactNode, options: AdminRenderOptions = {}) {
  const company = {
    ...testCompany(COMPANY_ID, options.companyName ?? 'Bar Centrale'),
    membershipRole: options.role ?? 'owner',
    isPlatformOwner: options.platformOwner ?? false,
  };
  const workspace = testWorkspace({
    companies: [company],
    activeCompanyId: options.company === false ? '' : COMPANY_ID,
  });
  return renderInApp(ui, {
    path: options.path ?? '/',
    workspace,
    ...(options.realtime ? { realtime: options.realtime } : {}),
  });
}

type Method = 'get' | 'post' | 'delete';
type Reply = JsonBodyType | Response;

function isReplyFunction(value: unknown): value is (call: number) => Reply | Promise<Reply> {
  return typeof value === 'function';
}

export interface RecordedRequest {
  url: string;
  /** The decoded JSON body, or a multipart upload's fields (a file by its name). */
  body: unknown;
}

/**
 * Answers `method path` with `reply` (a JSON body, or a function of the call number) and
 * records every request with its body.
 */
export function answer(
  method: Method,
  path: string,
  reply: Reply | ((call: number) => Reply | Promise<Reply>),
): RecordedRequest[] {
  const seen: RecordedRequest[] = [];
  server.use(
    http[method](apiUrl(path), async ({ request }) => {
      let body: unknown;
      if (request.headers.get('content-type')?.startsWith('multipart/form-data')) {
        // Each field's text, or the name of the file it carries.
        const form = await request.formData();
        body = Object.fromEntries(
          [...form.entries()].map(([name, value]) => [
            name,
            typeof value === 'string' ? value : value.name,
          ]),
        );
      } else {
        const text = await request.text();
        body = text === '' ? undefined : (JSON.parse(text) as unknown);
      }
      seen.push({ url: request.url, body });
      const result = isReplyFunction(reply) ? await reply(seen.length) : reply;
      return result instanceof Response ? result : HttpResponse.json(result);
    }),
  );
  return seen;
}

/** A refusal with the server's message. */
export function refusal(status: number, message: string): Response {
  return HttpResponse.json({ message }, { status });
}
