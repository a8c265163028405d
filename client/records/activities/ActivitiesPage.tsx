import { CalendarDays, ChevronLeft, ChevronRight, List, Plus } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { todayIsoDate } from '../../core/format';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Badge,
  Button,
  Card,
  InlineAlert,
  NoCompanyState,
  PageHeader,
  ResourceStates,
  Skeleton,
  cx,
} from '../../ui/kit';
import { ActivityList } from './ActivityList';
import {
  addMonths,
  groupByDay,
  monthAnchor,
  monthGrid,
  monthTitle,
  shownMonthFor,
} from './calendar';
import { DayActivitiesDialog } from './DayActivitiesDialog';
import { MonthGrid } from './MonthGrid';
import { NewActivityDialog } from './NewActivityDialog';
import { activityPaths } from './paths';
import { activitiesAnswer } from './readers';
import type { ActivityRecord } from './types';
import { useDoneToggle } from './useDoneToggle';
import './activities.css';

type View = 'list' | 'calendar';

const NO_ACTIVITIES: readonly ActivityRecord[] = [];

/** `/activities`: the active company's activities of the fiscal year, as a list or a month calendar. */
export function ActivitiesPage() {
  const { activeCompanyId } = useWorkspace();
  // A company switch starts the screen afresh: nothing of the previous company lingers.
  return <ActivitiesBoard key={activeCompanyId} companyId={activeCompanyId} />;
}

/** The creation dialog: closed, or open with its default date (none: today). */
type Creating = { date: string | null } | null;

function ActivitiesBoard({ companyId }: { companyId: string }) {
  const { activeFiscalYear, activeFiscalYearId } = useWorkspace();
  const activities = useCompanyResource(activityPaths.activities, activitiesAnswer, {
    fiscalRange: true,
  });
  const { shown, toggle, error: toggleError } = useDoneToggle(activities.data);
  const [view, setView] = useState<View>('list');
  const [month, setMonth] = useState(() => monthAnchor(new Date()));
  const [creating, setCreating] = useState<Creating>(null);
  const [openDay, setOpenDay] = useState<string | null>(null);

  // A newly chosen fiscal year brings its month into view; choosing none leaves the month.
  const [seenYearId, setSeenYearId] = useState(activeFiscalYearId);
  if (seenYearId !== activeFiscalYearId) {
    setSeenYearId(activeFiscalYearId);
    if (activeFiscalYear)
      setMonth((current) => shownMonthFor(activeFiscalYear, new Date(), current));
  }

  const days = useMemo(() => groupByDay(shown ?? NO_ACTIVITIES), [shown]);
  const cells = useMemo(() => monthGrid(month, new Date()), [month]);
  const createOn = useCallback((date: string) => {
    setCreating({ date });
  }, []);

  const header = (
    <PageHeader
      eyebrow="Lavoro"
      title="Attività e calendario"
      description="Reminder, scadenze e attività con responsabile, priorità e ambito."
      actions={
        <>
          {activeFiscalYear && <Badge>Esercizio {activeFiscalYear.label}</Badge>}
          <div className="ui-segmented" role="group" aria-label="Vista attività">
            {(
              [
                ['list', 'Elenco', List],
                ['calendar', 'Calendario', CalendarDays],
              ] as const
            ).map(([value, label, Icon]) => (
              <button
                key={value}
                type="button"
                aria-pressed={view === value}
                className={cx('ui-segmented__item', view === value && 'is-pressed')}
                onClick={() => {
                  setView(value);
                }}
              >
                <Icon size={15} aria-hidden="true" />
                {label}
              </button>
            ))}
          </div>
          <Button
            onClick={() => {
              setCreating({ date: null });
            }}
          >
            <Plus size={16} aria-hidden="true" />
            Nuova attività
          </Button>
        </>
      }
    />
  );

  return (
    <div className="activities-page">
      {header}
      {toggleError && <InlineAlert>{toggleError}</InlineAlert>}
      {companyId === '' && !activities.waiting ? (
        <NoCompanyState description="Seleziona una società per vedere le attività." />
      ) : (
        <ResourceStates
          resource={{ ...activities, data: shown }}
          errorTitle="Impossibile caricare le attività"
          skeleton={<LoadingCard />}
        >
          {(list) =>
            view === 'list' ? (
              <ActivityList activities={list} onToggle={toggle} />
            ) : (
              <Card className="activities-calendar">
                <div className="activities-calendar__bar">
                  <div className="activities-calendar__nav">
                    <Button
                      variant="ghost"
                      size="icon"
                      aria-label="Mese precedente"
                      title="Mese precedente"
                      onClick={() => {
                        setMonth((current) => addMonths(current, -1));
                      }}
                    >
                      <ChevronLeft size={18} aria-hidden="true" />
                    </Button>
                    <h2 className="activities-calendar__title" aria-live="polite">
                      {monthTitle(month)}
                    </h2>
                    <Button
                      variant="ghost"
                      size="icon"
                      aria-label="Mese successivo"
                      title="Mese successivo"
                      onClick={() => {
                        setMonth((current) => addMonths(current, 1));
                      }}
                    >
                      <ChevronRight size={18} aria-hidden="true" />
                    </Button>
                  </div>
                  <div className="activities-calendar__nav">
                    <Button
                      variant="secondary"
                      onClick={() => {
                        setMonth(monthAnchor(new Date()));
                      }}
                    >
                      Oggi
                    </Button>
                    <Button
                      variant="secondary"
                      onClick={() => {
                        setCreating({ date: todayIsoDate() });
                      }}
                    >
                      Attività oggi
                    </Button>
                  </div>
                </div>
                <MonthGrid cells={cells} days={days} onCreateOn={createOn} onOpenDay={setOpenDay} />
                <div className="activities-calendar__legend">
                  <span className="activities-legend activities-legend--danger">Alta</span>
                  <span className="activities-legend activities-legend--warning">Media</span>
                  <span className="activities-legend activities-legend--neutral">Bassa</span>
                  <span className="activities-calendar__hint ui-muted">
                    Clicca un giorno per creare un’attività
                  </span>
                </div>
              </Card>
            )
          }
        </ResourceStates>
      )}
      <DayActivitiesDialog
        day={openDay}
        activities={openDay === null ? NO_ACTIVITIES : (days.get(openDay) ?? NO_ACTIVITIES)}
        onClose={() => {
          setOpenDay(null);
        }}
        onCreate={createOn}
      />
      <NewActivityDialog
        open={creating !== null}
        defaultDueDate={creating?.date ?? null}
        onClose={() => {
          setCreating(null);
        }}
        onCreated={activities.reload}
      />
    </div>
  );
}

/** Five placeholder rows while the first answer is on its way. */
function LoadingCard() {
  return (
    <Card className="activities-list" aria-busy="true">
      {[0, 1, 2, 3, 4].map((row) => (
        <Skeleton key={row} height={44} radius={8} className="activities-list__placeholder" />
      ))}
    </Card>
  );
}
