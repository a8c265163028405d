import { createContext, useContext } from 'react';
import type { ResolvedTheme, ThemeChoice } from './themeChoice';

export interface ThemeState {
  /** The user's choice. */
  theme: ThemeChoice;
  /** The theme in effect: the choice, or the system's preference for "system". */
  resolvedTheme: ResolvedTheme;
  setTheme: (choice: ThemeChoice) => void;
}

export const ThemeContext = createContext<ThemeState | null>(null);

export function useTheme(): ThemeState {
  const state = useContext(ThemeContext);
  if (!state) throw new Error('useTheme must be used within ThemeProvider');
  return state;
}
