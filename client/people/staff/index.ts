export { StaffDirectoryPage } from './StaffDirectoryPage';
export { EmployeeDialog, type EmployeeDialogProps } from './EmployeeDialog';
export { StaffService } from './StaffService';
export { staffPaths } from './paths';
export { employeesAnswer, toEmployee, toEmployees } from './readers';
export { type Employee, type EmployeeStatus } from './types';
export {
  employeeStatusBadge,
  pinBadge,
  employeeInitials,
  employeeFullName,
  EMPLOYEE_STATUS_OPTIONS,
} from './employeeLabels';
