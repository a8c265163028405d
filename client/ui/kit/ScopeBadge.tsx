import { Badge, type BadgeVariant } from './Badge';

const scopes: Record<string, { text: string; variant: BadgeVariant }> = {
  platform: { text: 'Piattaforma', variant: 'info' },
  store: { text: 'Store', variant: 'neutral' },
};

/** Says at which level a setting applies: platform, store, or (anything else) company. */
export function ScopeBadge({ scope }: { scope: string }) {
  const { text, variant } = scopes[scope] ?? { text: 'Società', variant: 'accent' };
  return <Badge variant={variant}>{text}</Badge>;
}
