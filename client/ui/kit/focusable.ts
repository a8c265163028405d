const FOCUSABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]',
].join(',');

/** The elements inside a container that Tab can reach, in document order. */
export function focusableElements(container: HTMLElement): HTMLElement[] {
  return Array.from(container.querySelectorAll<HTMLElement>(FOCUSABLE)).filter(
    (element) => element.tabIndex >= 0 && !element.closest('[hidden], [inert]'),
  );
}

/**
 * Keeps Tab and Shift+Tab inside a container: from the last element Tab goes to the
 * first and back; with nothing to reach the container itself keeps the focus.
 * Returns whether the key was a Tab (and so was handled).
 */
export function keepTabInside(
  event: { key: string; shiftKey: boolean; preventDefault: () => void },
  container: HTMLElement,
): boolean {
  if (event.key !== 'Tab') return false;
  event.preventDefault();
  const items = focusableElements(container);
  if (items.length === 0) {
    container.focus();
    return true;
  }
  const current = items.indexOf(document.activeElement as HTMLElement);
  const last = items.length - 1;
  const next = event.shiftKey
    ? current <= 0
      ? last
      : current - 1
    : current === -1 || current === last
      ? 0
      : current + 1;
  items[next]?.focus();
  return true;
}
