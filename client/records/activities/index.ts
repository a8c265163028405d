export { ActivitiesPage } from './ActivitiesPage';
export { ActivityDetailPage } from './ActivityDetailPage';
export { NewActivityDialog, type NewActivityDialogProps } from './NewActivityDialog';
export { ActivityService } from './ActivityService';
export { activityPaths } from './paths';
export { toActivity, activitiesAnswer, activityAnswer } from './readers';
export { priorityInfo, PRIORITY_OPTIONS, assigneeText } from './activityText';
export type { ActivityRecord, ActivityPriority } from './types';
