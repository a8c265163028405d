import { http, HttpResponse, type JsonBodyType } from 'msw';
import { useState, type ReactNode } from 'react';
import { WorkspaceContext, type WorkspaceContextValue } from '../core/workspace';
import { apiUrl, server } from '../test/msw';
import { renderInApp, testCompany, testWorkspace } from '../test/harness';

export const COMPANY_ID = 'c1';

interface RecordsRenderOptions {
  path?: string;
  /** The user's role in the active company; "owner" by default. */
  role?: string | null;
  workspace?: Partial<WorkspaceContextValue>;
}

/**
 * Renders a records screen inside the application's holders with company c1 (Bar Centrale)
 * active; `changeWorkspace` changes the workspace afterwards, as the top bar would.
 */
export function renderRecords(ui: ReactNode, options: RecordsRenderOptions = {}) {
  const company = {
    ...testCompany(COMPANY_ID, 'Bar Centrale'),
    membershipRole: options.role === undefined ? 'owner' : options.role,
  };
  const initial = testWorkspace({
    companies: [company, testCompany('c2', 'Caffè del Lago')],
    activeCompanyId: COMPANY_ID,
    ...options.workspace,
  });
  let change: (next: Partial<WorkspaceContextValue>) => void = () => undefined;
  function Holder() {
    const [workspace, setWorkspace] = useState(initial);
    change = (next) => {
      setWorkspace((current) => ({ ...current, ...next }));
    };
    return <WorkspaceContext.Provider value={workspace}>{ui}</WorkspaceContext.Provider>;
  }
  const view = renderInApp(<Holder />, { path: options.path ?? '/', workspace: initial });
  return {
    ...view,
    changeWorkspace: (next: Partial<WorkspaceContextValue>) => {
      change(next);
    },
  };
}

type Method = 'get' | 'post' | 'patch';
type Reply = JsonBodyType | Response;

function isReplyFunction(value: unknown): value is (call: number) => Reply | Promise<Reply> {
  return typeof value === 'function';
}

export interface RecordedRequest {
  url: URL;
  body: unknown;
}

/**
 * Answers `method path` with `reply` (a JSON body, or a function of the call number) and records
 * every request with its decoded JSON body.
 */
export function answer(
  method: Method,
  path: string,
  reply: Reply | ((call: number) => Reply | Promise<Reply>),
): RecordedRequest[] {
  const seen: RecordedRequest[] = [];
  server.use(
    http[method](apiUrl(path), async ({ request }) => {
      const text = await request.text();
      seen.push({
        url: new URL(request.url),
        body: text === '' ? undefined : (JSON.parse(text) as unknown),
      });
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
