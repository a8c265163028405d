import { apiPath, withQuery } from '../../core/api';

/** The activities API paths: the company travels in the query or the body, never the path. */
export const activityPaths = {
  activities: (companyId: string) => withQuery(apiPath`/activities`, { companyId }),
  create: () => apiPath`/activities`,
  activity: (activityId: string) => apiPath`/activities/${activityId}`,
};
