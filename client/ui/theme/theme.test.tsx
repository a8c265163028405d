import { act, render, renderHook, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import themeInitScript from '../../../assets/public/theme-init.js?raw';
import { mockMatchMedia } from '../../test/matchMedia';
import { ThemeProvider, useTheme } from '.';

afterEach(() => {
  vi.unstubAllGlobals();
  document.documentElement.setAttribute('data-theme', 'light');
});

function runThemeInit(): string | null {
  document.documentElement.setAttribute('data-theme', 'light');
  // The start script is a classic script served as is; run its exact text.
  // eslint-disable-next-line @typescript-eslint/no-implied-eval
  const run = new Function(themeInitScript) as () => void;
  run();
  return document.documentElement.getAttribute('data-theme');
}

describe('theme start script', () => {
  it.each([
    [null, false, 'light'],
    [null, true, 'dark'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['light', true, 'light'],
    ['dark', false, 'dark'],
    ['Dark', true, 'dark'],
    ['Dark', false, 'light'],
    ['blue', true, 'dark'],
  ])('stored %j with the system dark=%s → %s', (stored, dark, expected) => {
    if (stored !== null) window.localStorage.setItem('mirtel-theme', stored);
    mockMatchMedia({ dark });
    expect(runThemeInit()).toBe(expected);
  });

  it('follows the system when storage throws, and keeps light without media queries', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    mockMatchMedia({ dark: true });
    expect(runThemeInit()).toBe('dark');
    vi.stubGlobal('matchMedia', undefined);
    expect(runThemeInit()).toBe('light');
  });
});

describe('ThemeProvider', () => {
  function ThemeProbe() {
    const { theme, resolvedTheme, setTheme } = useTheme();
    return (
      <button type="button" onClick={() => setTheme('light')}>
        {theme}/{resolvedTheme}
      </button>
    );
  }

  it('starts in system mode for an unknown stored value and follows the system live', () => {
    window.localStorage.setItem('mirtel-theme', 'sepia');
    const system = mockMatchMedia({ dark: false });
    render(
      <ThemeProvider>
        <ThemeProbe />
      </ThemeProvider>,
    );
    expect(screen.getByRole('button')).toHaveTextContent('system/light');
    act(() => system.setDark(true));
    expect(screen.getByRole('button')).toHaveTextContent('system/dark');
    expect(document.documentElement).toHaveAttribute('data-theme', 'dark');

    act(() => screen.getByRole('button').click());
    expect(screen.getByRole('button')).toHaveTextContent('light/light');
    expect(document.documentElement).toHaveAttribute('data-theme', 'light');
    expect(window.localStorage.getItem('mirtel-theme')).toBe('light');
    act(() => system.setDark(false));
    act(() => system.setDark(true));
    expect(document.documentElement).toHaveAttribute('data-theme', 'light');
  });

  it('keeps working in memory when storage throws', () => {
    for (const method of ['getItem', 'setItem'] as const) {
      vi.spyOn(Storage.prototype, method).mockImplementation(() => {
        throw new DOMException('denied', 'SecurityError');
      });
    }
    mockMatchMedia({ dark: true });
    const { result } = renderHook(useTheme, { wrapper: ThemeProvider });
    expect(result.current.resolvedTheme).toBe('dark');
    act(() => result.current.setTheme('light'));
    expect(result.current.theme).toBe('light');
    expect(document.documentElement).toHaveAttribute('data-theme', 'light');
  });

  it('refuses to be read outside its holder', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderHook(useTheme)).toThrow('useTheme must be used within ThemeProvider');
  });
});
