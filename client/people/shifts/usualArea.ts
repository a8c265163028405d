import { apiClient } from '../../core/api';
import { isRecord } from '../../core/data';
import type { WorkArea } from '../locations';
import { staffPaths, toEmployeeAccess } from '../staff';
import { usualArea } from './plan';

/**
 * The work area a new shift of the employee starts with: the usual one of the employee's
 * access record when it is offered, else the first offered area. Without company or
 * employee, or when the record cannot be read, the first offered area.
 */
export async function usualAreaOf(
  companyId: string,
  employeeId: string,
  offered: readonly WorkArea[],
): Promise<string> {
  if (companyId === '' || employeeId === '') return usualArea(null, offered);
  try {
    const body = await apiClient.get(staffPaths.employeeAccess(companyId, employeeId));
    return usualArea(isRecord(body) ? toEmployeeAccess(body).workAreaId : null, offered);
  } catch {
    return usualArea(null, offered);
  }
}
