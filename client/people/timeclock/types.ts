/** The states of an attendance session; any other value reads as closed. */
export type SessionStatus = 'open' | 'pending_approval' | 'corrected' | 'approved' | 'closed';

/** One attendance session, as `/companies/{companyId}/time-clock/sessions` returns it. */
export interface TimeClockSession {
  id: string;
  employeeId: string;
  employeeName: string;
  employeeCode: string;
  /** ISO instant of the clock-in; null when the server sent none. */
  startedAt: string | null;
  /** ISO instant of the clock-out; null while open. */
  endedAt: string | null;
  breakMinutes: number | null;
  /** Worked time computed by the server. */
  workedMinutes: number | null;
  /** One of `SessionStatus`, kept as the server sent it. */
  status: string;
}

/** A wall terminal or web kiosk, as `/companies/{companyId}/time-clock/devices` returns it. */
export interface TimeClockDevice {
  id: string;
  storeId: string;
  storeName: string;
  name: string;
  /** `akuvox` or `kiosk`, kept as the server sent it. */
  vendor: string;
  model: string | null;
  serialNumber: string | null;
  ipAddress: string | null;
  apiUsername: string | null;
  /** `alternating`, `entry`, `exit` or `both`. */
  direction: string;
  /** `basic`, `digest`, `allowlist` or `none`. */
  apiAuthMode: string;
  syncEnabled: boolean;
  externalId: string | null;
  /** `active` or `revoked`. */
  status: string;
  lastSeenAt: string | null;
  lastSyncAt: string | null;
  lastError: string | null;
}

/** The answer to a device creation: the only time the kiosk token is ever sent. */
export interface DeviceCreated {
  device: TimeClockDevice;
  deviceToken: string;
}

/** The punch types of a manual punch. */
export type PunchEventType = 'clock_in' | 'clock_out' | 'break_start' | 'break_end';

/** The body of a manual punch. */
export interface ManualPunchBody {
  employeeId: string;
  storeId: string;
  eventType: PunchEventType;
  /** UTC ISO instant. */
  occurredAt: string;
  note: string | null;
}

/** The settings of a company: the business day and sharing, and the time-clock policy. */
export interface CompanySettings {
  businessDayCutoff: string;
  defaultSharePolicy: string;
  timeClockRoundingMinutes: number;
  timeClockRequireApproval: boolean;
  timeClockAutoCloseHours: number;
  timeClockBadgeEnabled: boolean;
  timeClockAllowManual: boolean;
  timeClockSyncEnabled: boolean;
  timeClockSyncIntervalSeconds: number;
  timeClockProvider: string;
  timeClockAllowExternalStores: boolean;
}
