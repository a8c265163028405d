import { apiClient, apiPath } from '../../core/api';
import { isRecord, MalformedAnswerError } from '../../core/data';

export interface AppNotification {
  id: string;
  title: string;
  body?: string;
  createdAt: string;
  readAt: string | null;
  linkPath?: string;
}

export interface NotificationList {
  items: AppNotification[];
  unreadCount: number;
}

export const NOTIFICATIONS_REFRESH_MS = 60_000;

/** Reads the notifications answer; a body of another shape is a failed load. */
export function parseNotificationList(body: unknown): NotificationList {
  if (!isRecord(body) || !Array.isArray(body.items)) throw new MalformedAnswerError();
  const items = body.items.filter(isRecord).flatMap((raw): AppNotification[] => {
    const id = typeof raw.id === 'number' ? String(raw.id) : raw.id;
    if (typeof id !== 'string' || id === '') return [];
    const item: AppNotification = {
      id,
      title: typeof raw.title === 'string' ? raw.title : '',
      createdAt: typeof raw.createdAt === 'string' ? raw.createdAt : '',
      readAt: typeof raw.readAt === 'string' ? raw.readAt : null,
    };
    if (typeof raw.body === 'string' && raw.body !== '') item.body = raw.body;
    // Only in-application paths are followed.
    if (
      typeof raw.linkPath === 'string' &&
      raw.linkPath.startsWith('/') &&
      !raw.linkPath.startsWith('//')
    )
      item.linkPath = raw.linkPath;
    return [item];
  });
  const unreadCount =
    typeof body.unreadCount === 'number' && Number.isFinite(body.unreadCount)
      ? Math.max(0, Math.trunc(body.unreadCount))
      : items.filter((item) => item.readAt === null).length;
  return { items, unreadCount };
}

export function unreadBadge(count: number): string {
  return count > 9 ? '9+' : String(count);
}

export function bellLabel(count: number): string {
  return count > 0 ? `Notifiche, ${String(count)} non lette` : 'Notifiche';
}

/** The notifications API paths, used by the bell's loader and by its writes. */
export const notificationPaths = {
  list: (companyId: string) => apiPath`/companies/${companyId}/notifications`,
  one: (companyId: string, notificationId: string) =>
    apiPath`/companies/${companyId}/notifications/${notificationId}`,
  readAll: (companyId: string) => apiPath`/companies/${companyId}/notifications/read-all`,
};

export async function markNotificationRead(companyId: string, id: string): Promise<void> {
  await apiClient.patch(notificationPaths.one(companyId, id), {});
}

export async function markAllNotificationsRead(companyId: string): Promise<void> {
  await apiClient.post(notificationPaths.readAll(companyId), {});
}
