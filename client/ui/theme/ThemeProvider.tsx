import { LucideProvider } from 'lucide-react';
import {
  useCallback,
  useEffect,
  useMemo,
  useState,
  useSyncExternalStore,
  type ReactNode,
} from 'react';
import { ThemeContext, type ThemeState } from './ThemeContext';
import {
  applyTheme,
  darkSchemeQuery,
  readThemeChoice,
  resolveTheme,
  storeThemeChoice,
  type ThemeChoice,
} from './themeChoice';

function subscribeToScheme(onChange: () => void): () => void {
  const query = darkSchemeQuery();
  query?.addEventListener('change', onChange);
  return () => query?.removeEventListener('change', onChange);
}

function systemPrefersDark(): boolean {
  return darkSchemeQuery()?.matches ?? false;
}

/**
 * Holds the theme choice, keeps the page's data-theme in step with it (and, for
 * "system", with the operating system's preference) and draws every icon with the
 * same stroke weight.
 */
export function ThemeProvider({ children }: { children: ReactNode }) {
  const [theme, setChoice] = useState<ThemeChoice>(readThemeChoice);
  const prefersDark = useSyncExternalStore(subscribeToScheme, systemPrefersDark, () => false);
  const resolvedTheme = resolveTheme(theme, prefersDark);

  useEffect(() => {
    applyTheme(resolvedTheme);
  }, [resolvedTheme]);

  const setTheme = useCallback((choice: ThemeChoice) => {
    storeThemeChoice(choice);
    applyTheme(resolveTheme(choice, systemPrefersDark()));
    setChoice(choice);
  }, []);

  const value = useMemo<ThemeState>(
    () => ({ theme, resolvedTheme, setTheme }),
    [theme, resolvedTheme, setTheme],
  );

  return (
    <ThemeContext.Provider value={value}>
      <LucideProvider strokeWidth={1.75}>{children}</LucideProvider>
    </ThemeContext.Provider>
  );
}
