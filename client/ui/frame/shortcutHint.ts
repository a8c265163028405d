/** Whether the browser runs on an Apple system, whose shortcuts use the Command key. */
export function isApplePlatform(nav: Pick<Navigator, 'platform' | 'userAgent'>): boolean {
  return /Mac|iPhone|iPad|iPod/i.test(nav.platform || nav.userAgent);
}

/** The hint beside the search button: "⌘K" on Apple systems, "Ctrl K" everywhere else. */
export function searchShortcutHint(nav: Pick<Navigator, 'platform' | 'userAgent'>): string {
  return isApplePlatform(nav) ? '⌘K' : 'Ctrl K';
}
