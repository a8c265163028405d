import { apiClient } from '../../core/api';
import type { LocationBody } from './locationForm';
import { locationPaths as paths } from './paths';
import type { ShiftTemplateBody } from './shiftTemplateForm';
import type { WorkAreaBody } from './workAreaForm';

/**
 * Writes on locations, their work areas and their shift templates. They return
 * nothing: after each change the screen reloads what it shows.
 */
export const LocationService = {
  async createLocation(companyId: string, body: LocationBody): Promise<void> {
    await apiClient.post(paths.locations(companyId), body);
  },

  async updateLocation(companyId: string, locationId: string, body: LocationBody): Promise<void> {
    await apiClient.patch(paths.location(companyId, locationId), body);
  },

  async createWorkArea(companyId: string, locationId: string, body: WorkAreaBody): Promise<void> {
    await apiClient.post(paths.workAreas(companyId, locationId), body);
  },

  async updateWorkArea(
    companyId: string,
    locationId: string,
    areaId: string,
    body: WorkAreaBody,
  ): Promise<void> {
    await apiClient.patch(paths.workArea(companyId, locationId, areaId), body);
  },

  async deleteWorkArea(companyId: string, locationId: string, areaId: string): Promise<void> {
    await apiClient.delete(paths.workArea(companyId, locationId, areaId));
  },

  async createShiftTemplate(
    companyId: string,
    locationId: string,
    body: ShiftTemplateBody,
  ): Promise<void> {
    await apiClient.post(paths.shiftTemplates(companyId, locationId), body);
  },

  async updateShiftTemplate(
    companyId: string,
    locationId: string,
    templateId: string,
    body: ShiftTemplateBody,
  ): Promise<void> {
    await apiClient.patch(paths.shiftTemplate(companyId, locationId, templateId), body);
  },

  async deleteShiftTemplate(
    companyId: string,
    locationId: string,
    templateId: string,
  ): Promise<void> {
    await apiClient.delete(paths.shiftTemplate(companyId, locationId, templateId));
  },
};
