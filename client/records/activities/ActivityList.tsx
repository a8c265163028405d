import { memo } from 'react';
import { useNavigate } from 'react-router';
import { apiPath } from '../../core/api';
import { Badge, Card } from '../../ui/kit';
import { assigneeText, dueDateText, priorityInfo } from './activityText';
import type { ActivityRecord } from './types';

interface ActivityListProps {
  activities: readonly ActivityRecord[];
  onToggle: (activity: ActivityRecord) => void;
}

/** The list view: one row per activity, in the server's order. */
export function ActivityList({ activities, onToggle }: ActivityListProps) {
  return (
    <Card className="activities-list">
      {activities.length === 0 ? (
        <p className="ui-muted">Nessuna attività per il contesto selezionato.</p>
      ) : (
        <ul className="activities-list__rows">
          {activities.map((activity) => (
            <ActivityRow key={activity.id} activity={activity} onToggle={onToggle} />
          ))}
        </ul>
      )}
    </Card>
  );
}

const ActivityRow = memo(function ActivityRow({
  activity,
  onToggle,
}: {
  activity: ActivityRecord;
  onToggle: (activity: ActivityRecord) => void;
}) {
  const navigate = useNavigate();
  const priority = priorityInfo(activity.priority);
  return (
    <li className="activities-list__row">
      <input
        type="checkbox"
        className="activities-list__check"
        checked={activity.isDone}
        aria-label={`Completa ${activity.title}`}
        onChange={() => {
          onToggle(activity);
        }}
      />
      <button
        type="button"
        className={activity.isDone ? 'activities-list__open is-done' : 'activities-list__open'}
        onClick={() => {
          void navigate(apiPath`/activities/${activity.id}`);
        }}
      >
        <span className="activities-list__title">{activity.title}</span>
        <span className="activities-list__meta">
          {dueDateText(activity.dueDate)} · {assigneeText(activity.assignee)}
        </span>
      </button>
      <Badge variant={priority.variant}>{priority.label}</Badge>
    </li>
  );
});
