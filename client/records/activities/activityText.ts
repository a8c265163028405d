import { formatDate } from '../../core/format';
import type { BadgeVariant } from '../../ui/kit';
import type { ActivityPriority } from './types';

interface PriorityInfo {
  label: string;
  variant: BadgeVariant;
  /** The calendar chip's colours: a class suffix. */
  tone: 'danger' | 'warning' | 'neutral';
}

const PRIORITIES: Record<ActivityPriority, PriorityInfo> = {
  high: { label: 'Alta', variant: 'danger', tone: 'danger' },
  medium: { label: 'Media', variant: 'warning', tone: 'warning' },
  low: { label: 'Bassa', variant: 'neutral', tone: 'neutral' },
};

/** The choices of the priority drop-downs, in their order. */
export const PRIORITY_OPTIONS: readonly { value: ActivityPriority; label: string }[] = [
  { value: 'high', label: 'Alta' },
  { value: 'medium', label: 'Media' },
  { value: 'low', label: 'Bassa' },
];

export function isKnownPriority(priority: string): priority is ActivityPriority {
  return Object.hasOwn(PRIORITIES, priority);
}

/** Label and colours of a priority; one the client does not know shows its own text, neutral. */
export function priorityInfo(priority: string): PriorityInfo {
  if (isKnownPriority(priority)) return PRIORITIES[priority];
  return { label: priority === '' ? '—' : priority, variant: 'neutral', tone: 'neutral' };
}

/** The person in charge, or "Non assegnato". */
export function assigneeText(assignee: string | null): string {
  return assignee === null || assignee.trim() === '' ? 'Non assegnato' : assignee;
}

/** A due date in the short format; a date the client cannot read shows as it came. */
export function dueDateText(dueDate: string): string {
  return formatDate(dueDate) || dueDate;
}
