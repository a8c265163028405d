export { ThemeProvider } from './ThemeProvider';
export { useTheme, type ThemeState } from './ThemeContext';
export {
  THEME_STORAGE_KEY,
  readThemeChoice,
  resolveTheme,
  type ThemeChoice,
  type ResolvedTheme,
} from './themeChoice';
export { breakpoints, useMinWidth, type Breakpoint } from './breakpoints';
