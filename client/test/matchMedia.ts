import { vi } from 'vitest';

interface FakeList {
  query: string;
  listeners: Set<(event: MediaQueryListEvent) => void>;
}

/**
 * A controllable window.matchMedia for jsdom (which has none): it answers the
 * dark-scheme query and min-width queries, and notifies listeners on change.
 */
export function mockMatchMedia(initial: { dark?: boolean; width?: number } = {}) {
  const state = { dark: initial.dark ?? false, width: initial.width ?? 1280 };
  const lists: FakeList[] = [];

  const matches = (query: string): boolean => {
    if (query.includes('prefers-color-scheme: dark')) return state.dark;
    const minWidth = /min-width:\s*(\d+)px/.exec(query);
    return minWidth ? state.width >= Number(minWidth[1]) : false;
  };

  vi.stubGlobal(
    'matchMedia',
    vi.fn((query: string) => {
      const list: FakeList = { query, listeners: new Set() };
      lists.push(list);
      return {
        get matches() {
          return matches(query);
        },
        media: query,
        onchange: null,
        addEventListener: (_type: string, listener: (event: MediaQueryListEvent) => void) => {
          list.listeners.add(listener);
        },
        removeEventListener: (_type: string, listener: (event: MediaQueryListEvent) => void) => {
          list.listeners.delete(listener);
        },
        addListener: vi.fn(),
        removeListener: vi.fn(),
        dispatchEvent: () => true,
      };
    }),
  );

  const notify = () => {
    for (const list of lists) {
      for (const listener of list.listeners) {
        listener({ matches: matches(list.query), media: list.query } as MediaQueryListEvent);
      }
    }
  };

  return {
    setDark(dark: boolean) {
      state.dark = dark;
      notify();
    },
    setWidth(width: number) {
      state.width = width;
      notify();
    },
  };
}
