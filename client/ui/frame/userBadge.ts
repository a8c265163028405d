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

export function roleLabel(role: string | null | undefined): string {
  if (role === 'admin') return 'Amministratore';
  return role || 'Utente';
}
