import { apiClient } from '../../core/api';
import { activityPaths as paths } from './paths';
import { activityAnswer } from './readers';
import type { ActivityEditBody, ActivityRecord, NewActivityBody } from './types';

/** Writes on activities; each answers the activity as the server now holds it. */
export const ActivityService = {
  async create(body: NewActivityBody): Promise<ActivityRecord> {
    return activityAnswer(await apiClient.post(paths.create(), body));
  },

  async setDone(activityId: string, isDone: boolean): Promise<ActivityRecord> {
    return activityAnswer(await apiClient.patch(paths.activity(activityId), { isDone }));
  },

  async update(activityId: string, body: ActivityEditBody): Promise<ActivityRecord> {
    return activityAnswer(await apiClient.patch(paths.activity(activityId), body));
  },
};
