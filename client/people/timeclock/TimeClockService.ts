import { apiClient } from '../../core/api';
import { staffPaths } from '../staff';
import { timeClockPaths } from './paths';
import { deviceCreated } from './readers';
import type { DeviceCreated, ManualPunchBody } from './types';
import type { kioskDeviceBody, quickEmployeeBody } from './timeClock';

/** The time clock's writes; the screen reloads what it shows after each. */
export const TimeClockService = {
  async approveSession(companyId: string, sessionId: string): Promise<void> {
    await apiClient.post(timeClockPaths.approve(companyId, sessionId));
  },

  async manualPunch(companyId: string, body: ManualPunchBody): Promise<void> {
    await apiClient.post(timeClockPaths.manualPunch(companyId), body);
  },

  async createEmployee(companyId: string, body: ReturnType<typeof quickEmployeeBody>) {
    await apiClient.post(staffPaths.employees(companyId), body);
  },

  /** The new device with its token, which the server never sends again (null when the answer is not one). */
  async createKiosk(
    companyId: string,
    body: ReturnType<typeof kioskDeviceBody>,
  ): Promise<DeviceCreated | null> {
    return deviceCreated(await apiClient.post(timeClockPaths.devices(companyId), body));
  },
};
