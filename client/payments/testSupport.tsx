import { http, HttpResponse, type JsonBodyType } from 'msw';
import type { ReactNode } from 'react';
import { fiscalYearsAt, type WorkspaceContextValue } from '../core/workspace';
import type { PayrollPreviewEntry } from './shared';
import { renderInApp, testCompany, testWorkspace } from '../test/harness';
import { apiUrl, server } from '../test/msw';

export const COMPANY_ID = 'c1';
export const YEARS = fiscalYearsAt(new Date(2026, 4, 1));
export const YEAR_2026 = YEARS[1] ?? null;
export const YEAR_2025 = YEARS[0] ?? null;

/** The workspace of company c1 with the fiscal year 2026 active (or as changed). */
export function paymentsWorkspace(change: Partial<WorkspaceContextValue> = {}) {
  return testWorkspace({
    companies: [testCompany(COMPANY_ID, 'Bar Centrale')],
    activeCompanyId: COMPANY_ID,
    activeFiscalYearId: '2026',
    activeFiscalYear: YEAR_2026,
    ...change,
  });
}

/** A payroll preview entry of employee `id`: no amount, no salary yet, no verified IBAN (or as changed). */
export function previewEntry(
  id: string,
  change: Partial<PayrollPreviewEntry> = {},
): PayrollPreviewEntry {
  return {
    employeeId: id,
    employeeName: `Nome ${id}`,
    employeeCode: id.toUpperCase(),
    monthlyAmountCents: 0,
    salaryAlreadyExists: false,
    ibanVerified: false,
    ...change,
  };
}

/** Renders a payments screen inside the application's holders. */
export function renderPayments(ui: ReactNode, workspace = paymentsWorkspace()) {
  return renderInApp(ui, { workspace });
}

type Reply = JsonBodyType | Response;
type ReplyFunction = (call: number, body: unknown) => Reply | Promise<Reply>;

function isReplyFunction(value: unknown): value is ReplyFunction {
  return typeof value === 'function';
}

export interface RecordedRequest {
  url: URL;
  body: unknown;
}

/** Answers `method path` (call number from 1) and records every request with its JSON body. */
export function answer(
  method: 'get' | 'post',
  path: string,
  reply: Reply | ReplyFunction,
): RecordedRequest[] {
  const seen: RecordedRequest[] = [];
  server.use(
    http[method](apiUrl(path), async ({ request }) => {
      const text = await request.text();
      const body = text === '' ? undefined : (JSON.parse(text) as unknown);
      seen.push({ url: new URL(request.url), body });
      const result: Reply = isReplyFunction(reply) ? await reply(seen.length, body) : reply;
      return result instanceof Response ? result : HttpResponse.json(result);
    }),
  );
  return seen;
}

export function refusal(status: number, message?: string): Response {
  return HttpResponse.json(message === undefined ? {} : { message }, { status });
}
