import { apiPath } from '../../core/api';

/** The time-clock API paths, used by the screen's loaders and by `TimeClockService`. */
export const timeClockPaths = {
  sessions: (companyId: string) => apiPath`/companies/${companyId}/time-clock/sessions`,
  approve: (companyId: string, sessionId: string) =>
    apiPath`/companies/${companyId}/time-clock/sessions/${sessionId}/approve`,
  manualPunch: (companyId: string) => apiPath`/companies/${companyId}/time-clock/manual-punch`,
  devices: (companyId: string) => apiPath`/companies/${companyId}/time-clock/devices`,
};
