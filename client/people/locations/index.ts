export { LocationsPage } from './LocationsPage';
export { LocationDetailPage } from './LocationDetailPage';
export { LocationDialog, type LocationDialogProps } from './LocationDialog';
export { WorkAreaDialog, type WorkAreaDialogProps } from './WorkAreaDialog';
export { ShiftTemplateDialog, type ShiftTemplateDialogProps } from './ShiftTemplateDialog';
export { LocationService } from './LocationService';
export {
  toLocation,
  toLocations,
  toWorkArea,
  toWorkAreas,
  toShiftTemplate,
  toShiftTemplates,
  locationsAnswer,
  locationAnswer,
  workAreasAnswer,
  shiftTemplatesAnswer,
} from './readers';
export { locationPaths } from './paths';
export {
  type Location,
  type LocationKind,
  type WorkArea,
  type ShiftTemplate,
  type TemplateFamily,
} from './types';
export {
  kindInfo,
  fullAddress,
  mapLinks,
  workingHoursText,
  businessDayText,
  LOCATION_KINDS,
} from './locationText';
export { weekdaySummary, crossesMidnight, timeRangeText, WEEKDAY_NAMES } from './schedule';
