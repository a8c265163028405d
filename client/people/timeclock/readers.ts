import {
  isRecord,
  listAnswer,
  readFlag,
  readId,
  readOptionalText,
  readText,
  type RawRecord,
} from '../../core/data';
import type { DeviceCreated, TimeClockDevice, TimeClockSession } from './types';

/** A whole number of minutes, or null when the server sent none (or something else). */
function readMinutes(value: unknown): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? Math.trunc(value) : null;
}

/** Reads one session of an answer; an element without an id is not a session. */
export function toTimeClockSession(raw: RawRecord): TimeClockSession | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    employeeId: readText(raw.employeeId),
    employeeName: readText(raw.employeeName),
    employeeCode: readText(raw.employeeCode),
    startedAt: readOptionalText(raw.startedAt),
    endedAt: readOptionalText(raw.endedAt),
    breakMinutes: readMinutes(raw.breakMinutes),
    workedMinutes: readMinutes(raw.workedMinutes),
    status: readText(raw.status, 'closed'),
  };
}

/** Reads one device of an answer; an element without an id is not a device. */
export function toTimeClockDevice(raw: RawRecord): TimeClockDevice | null {
  const id = readId(raw.id);
  if (id === '') return null;
  return {
    id,
    storeId: readText(raw.storeId),
    storeName: readText(raw.storeName),
    name: readText(raw.name),
    vendor: readText(raw.vendor),
    model: readOptionalText(raw.model),
    serialNumber: readOptionalText(raw.serialNumber),
    ipAddress: readOptionalText(raw.ipAddress),
    apiUsername: readOptionalText(raw.apiUsername),
    direction: readText(raw.direction, 'alternating'),
    apiAuthMode: readText(raw.apiAuthMode, 'basic'),
    syncEnabled: readFlag(raw.syncEnabled),
    externalId: readOptionalText(raw.externalId),
    status: readText(raw.status),
    lastSeenAt: readOptionalText(raw.lastSeenAt),
    lastSyncAt: readOptionalText(raw.lastSyncAt),
    lastError: readOptionalText(raw.lastError),
  };
}

export const sessionsAnswer = listAnswer(toTimeClockSession);
export const devicesAnswer = listAnswer(toTimeClockDevice);

/** The answer of a device creation: the device and its token, or null when it is not one. */
export function deviceCreated(body: unknown): DeviceCreated | null {
  if (!isRecord(body) || !isRecord(body.device)) return null;
  const device = toTimeClockDevice(body.device);
  const token = readText(body.deviceToken);
  return device === null || token === '' ? null : { device, deviceToken: token };
}
