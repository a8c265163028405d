import { apiPath } from '../../core/api';

/** The locations API paths, used by the screens' loaders and by `LocationService`. */
export const locationPaths = {
  locations: (companyId: string) => apiPath`/companies/${companyId}/locations`,
  location: (companyId: string, locationId: string) =>
    apiPath`/companies/${companyId}/locations/${locationId}`,
  workAreas: (companyId: string, locationId: string) =>
    apiPath`/companies/${companyId}/locations/${locationId}/work-areas`,
  workArea: (companyId: string, locationId: string, areaId: string) =>
    apiPath`/companies/${companyId}/locations/${locationId}/work-areas/${areaId}`,
  shiftTemplates: (companyId: string, locationId: string) =>
    apiPath`/companies/${companyId}/locations/${locationId}/shift-templates`,
  shiftTemplate: (companyId: string, locationId: string, templateId: string) =>
    apiPath`/companies/${companyId}/locations/${locationId}/shift-templates/${templateId}`,
};
