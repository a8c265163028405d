export { ShiftPlannerPage } from './ShiftPlannerPage';
export { ShiftDialog, type ShiftDialogProps } from './ShiftDialog';
export { toShift, toShiftType } from './readers';
export { type Shift, type ShiftType, type ShiftWrite } from './types';
