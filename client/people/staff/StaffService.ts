import { apiClient, apiPath } from '../../core/api';
import type { EmployeeBody } from './employeeForm';
import { toEmployee } from './readers';
import { type Employee } from './types';
import { isRecord } from '../../core/data';

/** The employee the server answered with, or null when the answer is not one. */
function answeredEmployee(body: unknown): Employee | null {
  return isRecord(body) ? toEmployee(body) : null;
}

/** Writes on the company's staff; reads go through each screen's loaders. */
export const StaffService = {
  async createEmployee(companyId: string, body: EmployeeBody): Promise<Employee | null> {
    const answer = await apiClient.post(apiPath`/companies/${companyId}/employees`, body);
    return answeredEmployee(answer);
  },

  async updateEmployee(
    companyId: string,
    employeeId: string,
    body: EmployeeBody,
  ): Promise<Employee | null> {
    const answer = await apiClient.patch(
      apiPath`/companies/${companyId}/employees/${employeeId}`,
      body,
    );
    return answeredEmployee(answer);
  },
};
