import { formatDateTime } from '../../core/format';
import type { BadgeVariant } from '../../ui/kit';
import type { NewsItem } from './types';

const STATUSES: Readonly<Record<string, { label: string; variant: BadgeVariant }>> = {
  draft: { label: 'Bozza', variant: 'neutral' },
  scheduled: { label: 'Programmata', variant: 'warning' },
  published: { label: 'Pubblicata', variant: 'success' },
  archived: { label: 'Archiviata', variant: 'neutral' },
};

/** The list's status badge; a status the table does not know shows as it comes, neutral. */
export function newsStatusBadge(status: string): { label: string; variant: BadgeVariant } {
  return STATUSES[status] ?? { label: status, variant: 'neutral' };
}

/**
 * The line at the foot of a card: when it was published, else when it is scheduled, else
 * when it was created; then the expiry when set; then how many of the recipients read it.
 */
export function newsFooterLine(
  item: Pick<
    NewsItem,
    | 'status'
    | 'createdAt'
    | 'publishAt'
    | 'publishedAt'
    | 'expiresAt'
    | 'readCount'
    | 'recipientCount'
  >,
  format: (instant: string) => string = formatDateTime,
): string {
  // A time that cannot be read leaves its label alone.
  const at = (label: string, instant: string) => {
    const text = format(instant);
    return text === '' ? label : `${label} ${text}`;
  };
  const parts: string[] = [];
  if (item.status === 'published' && item.publishedAt !== null) {
    parts.push(at('Pubblicata', item.publishedAt));
  } else if (item.status === 'scheduled' && item.publishAt !== null) {
    parts.push(at('Programmata', item.publishAt));
  } else {
    parts.push(at('Creata', item.createdAt));
  }
  if (item.expiresAt !== null) parts.push(at('Scade', item.expiresAt));
  parts.push(`Lette ${String(item.readCount)} su ${String(item.recipientCount)}`);
  return parts.join(' · ');
}
