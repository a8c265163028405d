export { EmployeeRecordPage } from './EmployeeRecordPage';
