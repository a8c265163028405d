import { apiClient } from '../../core/api';
import type { EmployeeBody } from './employeeForm';
import { staffPaths } from './paths';
import { savedEmployee } from './readers';
import { type Employee } from './types';

/** Writes on the company's staff; each answers the employee as the server saved it (null when the answer is not one). */
export const StaffService = {
  async createEmployee(companyId: string, body: EmployeeBody): Promise<Employee | null> {
    return savedEmployee(await apiClient.post(staffPaths.employees(companyId), body));
  },

  async updateEmployee(
    companyId: string,
    employeeId: string,
    body: EmployeeBody,
  ): Promise<Employee | null> {
    return savedEmployee(await apiClient.patch(staffPaths.employee(companyId, employeeId), body));
  },
};
