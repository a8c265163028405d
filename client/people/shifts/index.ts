export { ShiftPlannerPage } from './ShiftPlannerPage';
export { ShiftDialog, type ShiftDialogProps } from './ShiftDialog';
export { toShift, toShiftType, toEmployeeAccess } from './readers';
export { type Shift, type ShiftType, type EmployeeAccess, type ShiftWrite } from './types';
