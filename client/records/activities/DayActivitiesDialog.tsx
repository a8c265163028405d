import { useNavigate } from 'react-router';
import { apiPath } from '../../core/api';
import { Button, Modal } from '../../ui/kit';
import { assigneeText, dueDateText, priorityInfo } from './activityText';
import { chipClass } from './MonthGrid';
import type { ActivityRecord } from './types';

interface DayActivitiesDialogProps {
  /** YYYY-MM-DD of the day shown; null when closed. */
  day: string | null;
  /** The day's activities in the day order. */
  activities: readonly ActivityRecord[];
  onClose: () => void;
  onCreate: (isoDay: string) => void;
}

/** Every activity of one calendar day. */
export function DayActivitiesDialog({
  day,
  activities,
  onClose,
  onCreate,
}: DayActivitiesDialogProps) {
  const navigate = useNavigate();
  if (day === null) return null;
  return (
    <Modal
      open
      onClose={onClose}
      title={`Attività del ${dueDateText(day)}`}
      className="ui-dialog"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Chiudi
          </Button>
          <Button
            onClick={() => {
              onClose();
              onCreate(day);
            }}
          >
            Nuova attività
          </Button>
        </>
      }
    >
      <ul className="activities-day">
        {activities.map((activity) => (
          <li key={activity.id}>
            <button
              type="button"
              className={`${chipClass(activity)} activities-day__item`}
              onClick={() => {
                onClose();
                void navigate(apiPath`/activities/${activity.id}`);
              }}
            >
              <span className="activities-day__title">{activity.title}</span>
              <span className="activities-day__meta">
                {assigneeText(activity.assignee)} · {priorityInfo(activity.priority).label}
              </span>
            </button>
          </li>
        ))}
      </ul>
    </Modal>
  );
}
