export { AppFrame } from './AppFrame';
export { AppErrorBoundary } from './AppErrorBoundary';
export { PlaceholderPage } from './PlaceholderPage';
export { LocationPicker, type LocationPickerProps } from './LocationPicker';
export {
  navigationGroups,
  settingsItem,
  searchIndex,
  searchNavigation,
  catalogueLabel,
  type NavGroup,
  type NavItem,
} from './navigation';
