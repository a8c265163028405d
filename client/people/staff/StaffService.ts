import { apiClient } from '../../core/api';
import { isRecord, readText } from '../../core/data';
import type { ReviewBody } from '../requests';
import type { ShiftWrite } from '../shifts';
import type { EmployeeBody } from './employeeForm';
import { staffPaths } from './paths';
import { savedEmployee } from './readers';
import type {
  AccessWrite,
  BankAccountWrite,
  Employee,
  PayProfileWrite,
  ProfileWrite,
  StaffDocumentUpload,
} from './types';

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

  /** Suspends or reactivates an employee. */
  async updateEmployeeStatus(
    companyId: string,
    employeeId: string,
    status: string,
  ): Promise<Employee | null> {
    return savedEmployee(
      await apiClient.patch(staffPaths.employee(companyId, employeeId), { status }),
    );
  },

  // The employee record: each screen reloads what it shows, so the answers are not used.
  /** Saves the access; the answer's message, when it carries one (an account only linked). */
  async updateAccess(
    companyId: string,
    employeeId: string,
    body: AccessWrite,
  ): Promise<string | null> {
    const answer = await apiClient.put(staffPaths.employeeAccess(companyId, employeeId), body);
    const message = isRecord(answer) ? readText(answer.message).trim() : '';
    return message === '' ? null : message;
  },

  async updateEmployeeProfile(
    companyId: string,
    employeeId: string,
    body: ProfileWrite,
  ): Promise<void> {
    await apiClient.patch(staffPaths.employeeProfile(companyId, employeeId), body);
  },

  async updatePayProfile(
    companyId: string,
    employeeId: string,
    body: PayProfileWrite,
  ): Promise<void> {
    await apiClient.patch(staffPaths.payProfile(companyId, employeeId), body);
  },

  /** Verifies the bank account through the bank and stores it; a refusal stores nothing. */
  async verifyBankAccount(
    companyId: string,
    employeeId: string,
    body: BankAccountWrite,
  ): Promise<void> {
    await apiClient.put(staffPaths.bankAccount(companyId, employeeId), body);
  },

  async uploadDocument(companyId: string, upload: StaffDocumentUpload): Promise<void> {
    const form = new FormData();
    form.append('employeeId', upload.employeeId);
    form.append('title', upload.title);
    form.append('description', upload.description);
    form.append('category', upload.category);
    form.append('documentDate', upload.documentDate);
    form.append('file', upload.file, upload.fileName);
    await apiClient.upload(staffPaths.staffDocuments(companyId), form);
  },

  /** The document's bytes. */
  async downloadDocument(companyId: string, documentId: string): Promise<Blob> {
    return apiClient.download(staffPaths.staffDocumentDownload(companyId, documentId));
  },

  async deleteDocument(companyId: string, documentId: string): Promise<void> {
    await apiClient.delete(staffPaths.staffDocument(companyId, documentId));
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

  // Staff requests: the screen reloads the request and the list after each answer.
  async review(companyId: string, requestId: string, body: ReviewBody): Promise<void> {
    await apiClient.patch(staffPaths.staffRequest(companyId, requestId), body);
  },

  async message(companyId: string, requestId: string, body: string): Promise<void> {
    await apiClient.post(staffPaths.staffRequestMessages(companyId, requestId), { body });
  },
};
