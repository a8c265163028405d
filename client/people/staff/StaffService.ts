import { apiClient } from '../../core/api';
import type { ShiftWrite } from '../shifts';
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

  // Shift planning: the planner reloads the week after each change, so the answers are not used.
  async createShift(companyId: string, body: ShiftWrite): Promise<void> {
    await apiClient.post(staffPaths.shifts(companyId), body);
  },

  async updateShift(companyId: string, shiftId: string, body: ShiftWrite): Promise<void> {
    await apiClient.patch(staffPaths.shift(companyId, shiftId), body);
  },

  async deleteShift(companyId: string, shiftId: string): Promise<void> {
    await apiClient.delete(staffPaths.shift(companyId, shiftId));
  },
};
