/** First letters of the first two words of the name, upper case; "MW" when there are none. */
export function initialsOf(displayName: string | null | undefined): string {
  const letters = (displayName ?? '')
    .trim()
    .split(/\s+/)
    .filter((word) => word !== '')
    .slice(0, 2)
    .map((word) => (Array.from(word)[0] ?? '').toUpperCase())
    .join('');
  return letters || 'MW';
}

const ROLE_LABELS: ReadonlyMap<string, string> = new Map([
  ['owner', 'Titolare'],
  ['admin', 'Amministratore'],
  ['manager', 'Responsabile'],
]);

/** The role in words: any other role is an ordinary member; no role at all reads "Utente". */
export function roleLabel(role: string | null | undefined): string {
  if (!role) return 'Utente';
  return ROLE_LABELS.get(role) ?? 'Membro';
}
