import {
  listAnswer,
  readFlag,
  readOptionalText,
  readText,
  recordAnswer,
  recordWithId,
} from '../../core/data';
import type { ActivityRecord } from './types';

export const toActivity = recordWithId((raw, id): ActivityRecord => ({
  id,
  companyId: readText(raw.companyId),
  title: readText(raw.title),
  description: readOptionalText(raw.description),
  dueDate: readText(raw.dueDate),
  priority: readText(raw.priority),
  assignee: readOptionalText(raw.assignee),
  isDone: readFlag(raw.isDone),
  createdAt: readText(raw.createdAt),
  updatedAt: readText(raw.updatedAt),
  completedAt: readOptionalText(raw.completedAt),
}));

/** Anything but a list is refused: the screen shows its error state. */
export const activitiesAnswer = listAnswer(toActivity);
export const activityAnswer = recordAnswer(toActivity);
