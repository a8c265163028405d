import type { APIRequestContext } from '@playwright/test';
import { apiOf } from './api';
import { createLocation } from './people';

export interface PlannedLocation {
  locationId: string;
  locationName: string;
  areaId: string;
  firstName: string;
}

/**
 * A new location of the company with one work area, a night template (22:00–06:00, 30 minutes of
 * break) and one active employee assigned to it, so that a test owns the whole week it plans.
 */
export async function plannedLocation(
  request: APIRequestContext,
  token: string,
  companyId: string,
  tag: string,
): Promise<PlannedLocation> {
  const api = apiOf(request);
  const company = `/companies/${encodeURIComponent(companyId)}`;
  const locationName = `Turni prova ${tag}`;
  const locationId = await createLocation(request, token, companyId, {
    code: `T-${tag}`,
    name: locationName,
  });
  const location = `${company}/locations/${encodeURIComponent(locationId)}`;
  await api.succeed('POST', `${location}/work-areas`, {
    token,
    json: { code: 'BAR', name: 'Banco', sortOrder: 10, isActive: true },
  });
  await api.succeed('POST', `${location}/shift-templates`, {
    token,
    json: {
      name: 'Notte',
      family: 'staff',
      startTime: '22:00',
      endTime: '06:00',
      breakMinutes: 30,
      weekdays: [1, 2, 3, 4, 5, 6, 7],
      isActive: true,
    },
  });
  const firstName = `Nadia${tag}`;
  await api.succeed('POST', `${company}/employees`, {
    token,
    json: {
      employeeCode: `T-${tag}`,
      firstName,
      lastName: 'Turnista',
      jobTitle: 'Barista',
      status: 'active',
      storeIds: [locationId],
    },
  });
  const areas = await api.read<{ id: string }[]>(`${location}/work-areas`, token);
  return { locationId, locationName, areaId: areas[0]?.id ?? '', firstName };
}
