import { withQuery } from '../../core/api';
import { formatDate } from '../../core/format';
import type { FiscalYear } from '../../core/workspace';
import type { BadgeVariant } from '../../ui/kit';
import { staffPaths } from '../staff';
import type { RequestStatus, StaffRequest } from './types';

/** The status filter: one status, or every request. */
export type StatusFilter = RequestStatus | 'all';

export const STATUS_FILTERS: readonly { value: StatusFilter; label: string }[] = [
  { value: 'pending', label: 'In attesa' },
  { value: 'approved', label: 'Approvate' },
  { value: 'rejected', label: 'Rifiutate' },
  { value: 'cancelled', label: 'Annullate' },
  { value: 'all', label: 'Tutte' },
];

export const DEFAULT_STATUS_FILTER: StatusFilter = 'pending';

export function isStatusFilter(value: string): value is StatusFilter {
  return STATUS_FILTERS.some((filter) => filter.value === value);
}

/**
 * The list's path: `status` left out for every request, `from` and `to` left out when the
 * workspace shows all years, and no "?" when nothing remains.
 */
export function requestsPath(
  companyId: string,
  filter: StatusFilter,
  fiscalYear: FiscalYear | null,
): string {
  return withQuery(staffPaths.staffRequests(companyId), {
    status: filter === 'all' ? undefined : filter,
    from: fiscalYear?.start,
    to: fiscalYear?.end,
  });
}

const TYPE_LABELS: Readonly<Record<string, string>> = {
  illness: 'Malattia',
  vacation: 'Ferie',
  advance: 'Acconto',
  overtime: 'Ore extra',
  other: 'Altro',
};

/** The kind's label; an unknown kind is shown as sent. */
export function requestTypeLabel(type: string): string {
  return TYPE_LABELS[type] ?? type;
}

interface StatusView {
  label: string;
  variant: BadgeVariant;
}

const STATUS_VIEWS: Readonly<Record<string, StatusView>> = {
  pending: { label: 'In attesa', variant: 'warning' },
  approved: { label: 'Approvata', variant: 'success' },
  rejected: { label: 'Rifiutata', variant: 'danger' },
  cancelled: { label: 'Annullata', variant: 'neutral' },
};
const PENDING_VIEW: StatusView = { label: 'In attesa', variant: 'warning' };

/** The status badge in the list: an unknown status is drawn as pending. */
export function listStatusView(status: string): StatusView {
  return STATUS_VIEWS[status] ?? PENDING_VIEW;
}

/** The status badge in the detail: an unknown status shows its raw value, neutral. */
export function detailStatusView(status: string): StatusView {
  return STATUS_VIEWS[status] ?? { label: status, variant: 'neutral' };
}

/**
 * Newest first by `createdAt`; requests sent at the same time keep the server's order, and
 * those without a readable time go last.
 */
export function newestFirst(requests: readonly StaffRequest[]): StaffRequest[] {
  const time = (request: StaffRequest) => {
    const value = Date.parse(request.createdAt);
    return Number.isNaN(value) ? -Infinity : value;
  };
  return requests
    .map((request, index) => ({ request, index, at: time(request) }))
    .sort((a, b) => (a.at === b.at ? a.index - b.index : b.at > a.at ? 1 : -1))
    .map(({ request }) => request);
}

/** "+45m", "+2h 05m"; null for no overtime (or none to show). */
export function overtimeText(minutes: number | null): string | null {
  if (minutes === null || minutes === 0) return null;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return hours === 0 ? `+${String(rest)}m` : `+${String(hours)}h ${String(rest).padStart(2, '0')}m`;
}

/** The reply note as sent: trimmed, and null when nothing remains. */
export function reviewNote(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === '' ? null : trimmed;
}

export interface ReviewBody {
  status: 'approved' | 'rejected';
  note: string | null;
}

export function reviewBody(status: ReviewBody['status'], note: string): ReviewBody {
  return { status, note: reviewNote(note) };
}

/** Who wrote a chat message: its sender, else the company or the employee. */
export function senderLabel(message: { senderRole: string; senderName: string | null }): string {
  if (message.senderName !== null && message.senderName.trim() !== '') return message.senderName;
  return message.senderRole === 'admin' ? 'Azienda' : 'Dipendente';
}

/** The start date (or "—"), then " → {end}" when there is an end date. */
export function periodText(start: string | null, end: string | null): string {
  const from = formatDate(start) || '—';
  const to = formatDate(end);
  return to === '' ? from : `${from} → ${to}`;
}
