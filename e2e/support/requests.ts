import type { APIRequestContext } from '@playwright/test';
import { apiOf } from './api';

export interface SentRequest {
  id: string;
  employeeName: string;
}

/** An employee sends a request from the staff app (a development tool plays the app). */
export async function sendStaffRequest(
  request: APIRequestContext,
  token: string,
  companyId: string,
  fields: { requestType: string; reason: string; startDate?: string; endDate?: string },
): Promise<SentRequest> {
  const api = apiOf(request);
  const employees = await api.read<{ id: string; status: string }[]>(
    `/companies/${encodeURIComponent(companyId)}/employees`,
    token,
  );
  const employee = employees.find((candidate) => candidate.status === 'active');
  if (!employee) throw new Error('the company has no active employee');
  return api.succeed<SentRequest>('POST', '/dev/staff-app/requests', {
    token,
    json: { companyId, employeeId: employee.id, ...fields },
  });
}

/** The employee writes in the request's chat from the staff app. */
export async function staffAppMessage(
  request: APIRequestContext,
  token: string,
  requestId: string,
  body: string,
): Promise<void> {
  await apiOf(request).succeed(
    'POST',
    `/dev/staff-app/requests/${encodeURIComponent(requestId)}/messages`,
    { token, json: { body } },
  );
}
