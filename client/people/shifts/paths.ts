import { apiPath, withQuery } from '../../core/api';
import { staffPaths } from '../staff';
import type { DayRange } from './week';

/** The loads of the planner, each of one location. */
export const plannerPaths = {
  week: (companyId: string, storeId: string, week: DayRange) =>
    withQuery(staffPaths.shifts(companyId), { storeId, from: week.start, to: week.end }),
  shiftTypes: (companyId: string, storeId: string) =>
    withQuery(staffPaths.shiftTypes(companyId), { storeId }),
  templates: (companyId: string, storeId: string) =>
    apiPath`/companies/${companyId}/locations/${storeId}/shift-templates`,
  workAreas: (companyId: string, storeId: string) =>
    apiPath`/companies/${companyId}/locations/${storeId}/work-areas`,
};
