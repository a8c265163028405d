export { StaffDirectoryPage } from './StaffDirectoryPage';
export { EmployeeDialog, type EmployeeDialogProps } from './EmployeeDialog';
export { StaffService } from './StaffService';
export { staffPaths } from './paths';
export {
  accessAnswer,
  employeeAnswer,
  employeesAnswer,
  EMPTY_PROFILE,
  payProfileAnswer,
  profileAnswer,
  staffDocumentsAnswer,
  toEmployee,
  toEmployeeAccess,
  toEmployees,
} from './readers';
export type {
  AccessWrite,
  BankAccountWrite,
  Employee,
  EmployeeAccess,
  EmployeeProfile,
  EmployeeStatus,
  PayProfile,
  PayProfileWrite,
  ProfileWrite,
  StaffDocument,
  StaffDocumentUpload,
} from './types';
export {
  employeeStatusBadge,
  pinBadge,
  employeeInitials,
  employeeFullName,
  EMPLOYEE_STATUS_OPTIONS,
} from './employeeLabels';
