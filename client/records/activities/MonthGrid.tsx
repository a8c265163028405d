import { memo } from 'react';
import { useNavigate } from 'react-router';
import { apiPath } from '../../core/api';
import { formatDate } from '../../core/format';
import { cx } from '../../ui/kit';
import { CHIPS_PER_DAY, WEEKDAY_NAMES, type DayCell } from './calendar';
import { priorityInfo } from './activityText';
import type { ActivityRecord } from './types';

const NO_ACTIVITIES: readonly ActivityRecord[] = [];

interface MonthGridProps {
  cells: readonly DayCell[];
  days: ReadonlyMap<string, readonly ActivityRecord[]>;
  onCreateOn: (isoDay: string) => void;
  onOpenDay: (isoDay: string) => void;
}

/** The weekday header and the six weeks of the shown month. */
export function MonthGrid({ cells, days, onCreateOn, onOpenDay }: MonthGridProps) {
  return (
    <div className="activities-calendar__scroll">
      <div className="activities-calendar__grid" role="grid" aria-readonly="true">
        <div className="activities-calendar__week" role="row">
          {WEEKDAY_NAMES.map((name) => (
            <div key={name} role="columnheader" className="activities-calendar__weekday">
              {name}
            </div>
          ))}
        </div>
        {[0, 1, 2, 3, 4, 5].map((week) => (
          <div key={week} className="activities-calendar__week" role="row">
            {cells.slice(week * 7, week * 7 + 7).map((cell) => (
              <DayCellView
                key={cell.iso}
                cell={cell}
                activities={days.get(cell.iso) ?? NO_ACTIVITIES}
                onCreateOn={onCreateOn}
                onOpenDay={onOpenDay}
              />
            ))}
          </div>
        ))}
      </div>
    </div>
  );
}

/** The chip's colours: a done activity is muted whatever its priority. */
export function chipClass(activity: ActivityRecord): string {
  return cx(
    'activity-chip',
    activity.isDone
      ? 'activity-chip--done'
      : `activity-chip--${priorityInfo(activity.priority).tone}`,
  );
}

const DayCellView = memo(function DayCellView({
  cell,
  activities,
  onCreateOn,
  onOpenDay,
}: {
  cell: DayCell;
  activities: readonly ActivityRecord[];
  onCreateOn: (isoDay: string) => void;
  onOpenDay: (isoDay: string) => void;
}) {
  const navigate = useNavigate();
  const hidden = activities.length - CHIPS_PER_DAY;
  const label = `Crea attività il ${formatDate(cell.date)}`;
  return (
    <div
      role="gridcell"
      className={cx(
        'activities-calendar__cell',
        !cell.inMonth && 'is-outside',
        cell.isToday && 'is-today',
      )}
    >
      <button
        type="button"
        className="activities-calendar__day"
        title={label}
        aria-label={label}
        onClick={() => {
          onCreateOn(cell.iso);
        }}
      >
        <span className="activities-calendar__number">{cell.date.getDate()}</span>
        {activities.length > 0 && (
          <span className="activities-calendar__count">{activities.length}</span>
        )}
      </button>
      {activities.slice(0, CHIPS_PER_DAY).map((activity) => (
        <button
          key={activity.id}
          type="button"
          className={chipClass(activity)}
          title={activity.title}
          onClick={() => {
            void navigate(apiPath`/activities/${activity.id}`);
          }}
        >
          {activity.title}
        </button>
      ))}
      {hidden > 0 && (
        <button
          type="button"
          className="activities-calendar__more"
          onClick={() => {
            onOpenDay(cell.iso);
          }}
        >
          +{hidden} altre
        </button>
      )}
    </div>
  );
});
