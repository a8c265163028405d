export { StaffRequestsPage } from './StaffRequestsPage';
export type { ReviewBody } from './requests';
export type { StaffRequest, StaffRequestDetail, StaffRequestMessage } from './types';
