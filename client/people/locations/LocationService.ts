import { apiClient, apiPath } from '../../core/api';
import type { LocationBody } from './locationForm';
import type { ShiftTemplateBody } from './shiftTemplateForm';
import type { WorkAreaBody } from './workAreaForm';

/**
 * Writes on locations, their work areas and their shift templates. The answers are
 * not used: after each change the screen reloads what it shows.
 */
export const LocationService = {
  async createLocation(companyId: string, body: LocationBody): Promise<void> {
    await apiClient.post(apiPath`/companies/${companyId}/locations`, body);
  },

  async updateLocation(companyId: string, locationId: string, body: LocationBody): Promise<void> {
    await apiClient.patch(apiPath`/companies/${companyId}/locations/${locationId}`, body);
  },

  async createWorkArea(companyId: string, locationId: string, body: WorkAreaBody): Promise<void> {
    await apiClient.post(apiPath`/companies/${companyId}/locations/${locationId}/work-areas`, body);
  },

  async updateWorkArea(
    companyId: string,
    locationId: string,
    areaId: string,
    body: WorkAreaBody,
  ): Promise<void> {
    await apiClient.patch(
      apiPath`/companies/${companyId}/locations/${locationId}/work-areas/${areaId}`,
      body,
    );
  },

  async deleteWorkArea(companyId: string, locationId: string, areaId: string): Promise<void> {
    await apiClient.delete(
      apiPath`/companies/${companyId}/locations/${locationId}/work-areas/${areaId}`,
    );
  },

  async createShiftTemplate(
    companyId: string,
    locationId: string,
    body: ShiftTemplateBody,
  ): Promise<void> {
    await apiClient.post(
      apiPath`/companies/${companyId}/locations/${locationId}/shift-templates`,
      body,
    );
  },

  async updateShiftTemplate(
    companyId: string,
    locationId: string,
    templateId: string,
    body: ShiftTemplateBody,
  ): Promise<void> {
    await apiClient.patch(
      apiPath`/companies/${companyId}/locations/${locationId}/shift-templates/${templateId}`,
      body,
    );
  },

  async deleteShiftTemplate(
    companyId: string,
    locationId: string,
    templateId: string,
  ): Promise<void> {
    await apiClient.delete(
      apiPath`/companies/${companyId}/locations/${locationId}/shift-templates/${templateId}`,
    );
  },
};
