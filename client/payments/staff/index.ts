export { StaffPaymentsPage } from './StaffPaymentsPage';
