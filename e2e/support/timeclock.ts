import type { APIRequestContext } from '@playwright/test';
import { apiOf } from './api';

export interface ClockEmployee {
  id: string;
  code: string;
  /** How the manual punch dialog offers the employee. */
  option: string;
  pin: string;
}

/** A new active employee of the company with a PIN, at one location, owned by one test. */
export async function clockEmployee(
  request: APIRequestContext,
  token: string,
  companyId: string,
  storeId: string,
  tag: string,
): Promise<ClockEmployee> {
  const code = `TC-${tag}`;
  const pin = '4321';
  const created = await apiOf(request).succeed<{ id: string }>(
    'POST',
    `/companies/${encodeURIComponent(companyId)}/employees`,
    {
      token,
      json: {
        employeeCode: code,
        firstName: `Tina${tag}`,
        lastName: 'Orologio',
        jobTitle: 'Barista',
        pin,
        storeIds: [storeId],
      },
    },
  );
  return { id: created.id, code, option: `${code} · Tina${tag} Orologio`, pin };
}

/** The id of the company's active location with this name. */
export async function locationIdOf(
  request: APIRequestContext,
  token: string,
  companyId: string,
  name: string,
): Promise<string> {
  const locations = await apiOf(request).read<{ id: string; name: string }[]>(
    `/companies/${encodeURIComponent(companyId)}/locations`,
    token,
  );
  const found = locations.find((location) => location.name === name);
  if (!found) throw new Error(`the demo data has no location "${name}"`);
  return found.id;
}

/** A punch on a web kiosk, as the development tool plays it. */
export function kioskPunch(
  request: APIRequestContext,
  body: { deviceToken: string; employeeCode: string; pin: string },
): Promise<unknown> {
  return apiOf(request).succeed('POST', '/dev/time-clock/kiosk-punch', { json: body });
}

/** The date and time in Rome (the browser's zone) as a date-time box takes it, `minutes` from now. */
export function localDateTime(minutesFromNow: number): string {
  const at = new Date(Date.now() + minutesFromNow * 60_000);
  // Swedish dates are written YYYY-MM-DD HH:MM.
  return at
    .toLocaleString('sv-SE', { timeZone: 'Europe/Rome', hour12: false })
    .slice(0, 16)
    .replace(' ', 'T');
}
