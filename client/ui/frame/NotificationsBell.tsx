import { Bell } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { formatShortDateTime } from '../../core/format';
import { useCompanyResource } from '../../core/workspace';
import { Button, ResourceStates, Skeleton } from '../kit';
import {
  bellLabel,
  markAllNotificationsRead,
  markNotificationRead,
  NOTIFICATIONS_REFRESH_MS,
  notificationPaths,
  parseNotificationList,
  unreadBadge,
  type AppNotification,
} from './notifications';
import { useDropdown } from './useDismiss';

const LIVE_KINDS = ['notification.changed'] as const;

function BellError({ text, onRetry }: { text: string; onRetry: () => void }) {
  return (
    <div className="bell__error">
      <p>{text}</p>
      <Button variant="secondary" size="sm" onClick={onRetry}>
        Riprova
      </Button>
    </div>
  );
}

/** The bell: unread count, a panel of the latest notifications, refreshed every minute and on change. */
export function NotificationsBell() {
  const navigate = useNavigate();
  const notifications = useCompanyResource(notificationPaths.list, parseNotificationList, {
    refreshEveryMs: NOTIFICATIONS_REFRESH_MS,
    liveKinds: LIVE_KINDS,
  });
  const { data, error, reload, companyId: activeCompanyId } = notifications;
  const { open, close, toggle, root } = useDropdown();
  const [markingAll, setMarkingAll] = useState(false);

  const unread = data?.unreadCount ?? 0;

  const markAll = async () => {
    setMarkingAll(true);
    try {
      await markAllNotificationsRead(activeCompanyId);
      reload();
    } catch {
      // The list stays as it was.
    } finally {
      setMarkingAll(false);
    }
  };

  const openNotification = async (item: AppNotification) => {
    close();
    if (item.readAt === null) {
      try {
        await markNotificationRead(activeCompanyId, item.id);
      } catch {
        // A failed mark-as-read is not worth a message.
      }
      reload();
    }
    if (item.linkPath) void navigate(item.linkPath);
  };

  const body =
    activeCompanyId === '' && !notifications.waiting ? (
      <p className="bell__empty">Nessuna notifica.</p>
    ) : (
      <ResourceStates
        resource={notifications}
        skeleton={
          <div className="bell__skeletons">
            <Skeleton height={44} />
            <Skeleton height={44} />
          </div>
        }
        renderError={(text) => <BellError text={text} onRetry={reload} />}
        isEmpty={(list) => list.items.length === 0}
        empty={<p className="bell__empty">Nessuna notifica.</p>}
      >
        {(list) => (
          <ul className="bell__list">
            {list.items.map((item) => (
              <li key={item.id}>
                <button
                  type="button"
                  className={`bell__row${item.readAt === null ? ' is-unread' : ''}`}
                  onClick={() => void openNotification(item)}
                >
                  <span className="bell__dot" aria-hidden="true" />
                  <span className="bell__text">
                    <span className="bell__title">{item.title}</span>
                    {item.body && <span className="bell__body">{item.body}</span>}
                    <span className="bell__time">{formatShortDateTime(item.createdAt)}</span>
                  </span>
                </button>
              </li>
            ))}
          </ul>
        )}
      </ResourceStates>
    );

  return (
    <div className="topbar__menu" ref={root}>
      <Button
        variant="ghost"
        size="icon"
        aria-label={bellLabel(unread)}
        aria-expanded={open}
        className="bell__button"
        onClick={toggle}
      >
        <Bell size={18} strokeWidth={1.75} aria-hidden="true" />
        {unread > 0 && (
          <span className="bell__badge" aria-hidden="true">
            {unreadBadge(unread)}
          </span>
        )}
      </Button>
      {open && (
        <div className="popover bell__panel" role="dialog" aria-label="Notifiche">
          <div className="bell__head">
            <div>
              <h2 className="bell__heading">Notifiche</h2>
              {data !== null && (
                <p className="bell__summary">
                  {unread > 0 ? `${String(unread)} da leggere` : 'Tutto letto'}
                </p>
              )}
            </div>
            {unread > 0 && (
              <Button
                variant="ghost"
                size="sm"
                disabled={markingAll}
                onClick={() => void markAll()}
              >
                Segna tutte
              </Button>
            )}
          </div>
          {error !== null && data !== null && <BellError text={error} onRetry={reload} />}
          {body}
        </div>
      )}
    </div>
  );
}
