import { CalendarDays, ChevronLeft, ChevronRight, Plus } from 'lucide-react';
import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { apiClient } from '../../core/api';
import { listAnswer, useLiveRefresh, useResourceLoader, type RealtimeEvent } from '../../core/data';
import { formatDate, formatMonthYear, toIsoDate } from '../../core/format';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import { LocationPicker } from '../../ui/frame';
import {
  Badge,
  Button,
  EmptyState,
  InlineAlert,
  PageHeader,
  Skeleton,
  useWindowedList,
} from '../../ui/kit';
import { toShiftTemplate, toWorkArea, type ShiftTemplate, type WorkArea } from '../locations';
import { employeeInitials, staffPaths, toEmployee, type Employee } from '../staff';
import { plannerPaths } from './paths';
import {
  breakText,
  gridEmployees,
  locationHours,
  offeredAreas,
  quickAddTimes,
  shiftTimesText,
  totalsText,
  weekTotals,
} from './plan';
import { dayHeading } from './dayHeading';
import { shiftsAnswer, shiftTypesAnswer } from './readers';
import { editShiftForm, newShiftForm, quickAddForm, type ShiftForm } from './shiftForm';
import { ShiftDialog } from './ShiftDialog';
import type { Shift, ShiftType } from './types';
import { usualAreaOf } from './usualArea';
import { addDays, clampWeek, todayWeek, weekDays, weekRange, type DayRange } from './week';
import './shifts.css';

const LIVE_KINDS = ['shift.changed', 'employee.changed'] as const;
const employeesAnswer = listAnswer(toEmployee);
const templatesAnswer = listAnswer(toShiftTemplate);
const areasAnswer = listAnswer(toWorkArea);
const readShifts = async (path: string) => shiftsAnswer(await apiClient.get(path));
const readTypes = async (path: string) => shiftTypesAnswer(await apiClient.get(path));
const readTemplates = async (path: string) => templatesAnswer(await apiClient.get(path));
const readAreas = async (path: string) => areasAnswer(await apiClient.get(path));
const NO_SHIFTS: Shift[] = [];
const NO_TYPES: ShiftType[] = [];
const NO_TEMPLATES: ShiftTemplate[] = [];
const NO_AREAS: WorkArea[] = [];

function capitalized(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** `/shifts`: the week of the active location, one row per active employee assigned to it. */
export function ShiftPlannerPage() {
  const { activeCompanyId } = useWorkspace();
  // A company switch starts the screen afresh: no shift of the previous company lingers.
  return <ShiftPlanner key={activeCompanyId} companyId={activeCompanyId} />;
}

function ShiftPlanner({ companyId }: { companyId: string }) {
  const { activeCompany, activeStore, setStore, activeFiscalYear, activeFiscalYearId } =
    useWorkspace();
  const year = useMemo<DayRange | null>(
    () => (activeFiscalYear ? { start: activeFiscalYear.start, end: activeFiscalYear.end } : null),
    [activeFiscalYear],
  );
  // The week follows the fiscal year ("Oggi" whenever it changes); a location change keeps it.
  const [week, setWeek] = useState(() => ({
    yearId: activeFiscalYearId,
    monday: todayWeek(new Date(), year),
  }));
  let monday = week.monday;
  if (week.yearId !== activeFiscalYearId) {
    monday = todayWeek(new Date(), year);
    setWeek({ yearId: activeFiscalYearId, monday });
  }
  const goTo = (next: Date) => {
    setWeek({ yearId: activeFiscalYearId, monday: next });
  };

  const storeId = activeStore?.isActive ? activeStore.id : '';
  const locationName = storeId === '' ? '' : (activeStore?.name ?? '');
  const range = weekRange(monday);
  const scoped = companyId !== '' && storeId !== '';

  const shifts = useResourceLoader(
    scoped ? plannerPaths.week(companyId, storeId, range) : null,
    readShifts,
  );
  const employees = useCompanyResource(staffPaths.employees, employeesAnswer);
  const types = useResourceLoader(
    scoped ? plannerPaths.shiftTypes(companyId, storeId) : null,
    readTypes,
  );
  const templates = useResourceLoader(
    scoped ? plannerPaths.templates(companyId, storeId) : null,
    readTemplates,
  );
  const areas = useResourceLoader(
    scoped ? plannerPaths.workAreas(companyId, storeId) : null,
    readAreas,
  );
  const reloadShifts = shifts.reload;
  const reloadEmployees = employees.reload;
  useLiveRefresh(LIVE_KINDS, (event: RealtimeEvent) => {
    if (event.companyId && event.companyId !== companyId) return;
    reloadShifts();
    reloadEmployees();
  });

  const loadedShifts = shifts.data ?? NO_SHIFTS;
  const rows = useMemo(
    () => gridEmployees(employees.data ?? [], storeId),
    [employees.data, storeId],
  );
  const totals = useMemo(() => totalsText(weekTotals(loadedShifts)), [loadedShifts]);
  const offered = useMemo(() => offeredAreas(areas.data ?? NO_AREAS), [areas.data]);
  const allTemplates = templates.data ?? NO_TEMPLATES;
  const days = useMemo(() => weekDays(monday), [monday]);

  const [form, setForm] = useState<ShiftForm | null>(null);
  const workStart = typeof activeStore?.workStartTime === 'string' ? activeStore.workStartTime : '';
  const workEnd = typeof activeStore?.workEndTime === 'string' ? activeStore.workEndTime : '';

  // The rows keep one handler, so that the later loads (types, templates, areas) draw no row again.
  const quickAddWith = useRef({ offered, allTemplates, workStart, workEnd });
  useEffect(() => {
    quickAddWith.current = { offered, allTemplates, workStart, workEnd };
  });
  const quickAdd = useCallback(
    (employee: Employee, day: Date) => {
      const current = quickAddWith.current;
      void usualAreaOf(companyId, employee.id, current.offered).then((areaId) => {
        const times = quickAddTimes(current.allTemplates, current.workStart, current.workEnd);
        setForm(quickAddForm(employee.id, day, times, areaId));
      });
    },
    [companyId],
  );
  const openShift = useCallback((shift: Shift) => {
    setForm(editShiftForm(shift));
  }, []);
  const newShift = () => {
    setForm(newShiftForm(rows[0]?.id ?? '', monday, locationHours(workStart, workEnd)));
  };

  const weekText = `${formatDate(monday)} — ${formatDate(addDays(monday, 6))}`;
  const body = (() => {
    if (storeId === '') {
      return (
        <EmptyState
          icon={<CalendarDays size={22} />}
          title="Nessuna sede selezionata"
          description="Scegli una sede dal filtro in alto per vedere e pianificare i turni."
        />
      );
    }
    if (shifts.error !== null && !shifts.loading) {
      return (
        <InlineAlert>
          {shifts.error}{' '}
          <button type="button" className="shifts-retry" onClick={reloadShifts}>
            Riprova
          </button>
        </InlineAlert>
      );
    }
    if (shifts.loading || employees.loading || shifts.data === null || employees.data === null) {
      return (
        <div className="shifts-skeleton" aria-busy="true">
          {[0, 1, 2].map((index) => (
            <Skeleton key={index} height={56} radius={10} />
          ))}
        </div>
      );
    }
    if (rows.length === 0) {
      return (
        <EmptyState
          icon={<CalendarDays size={22} />}
          title="Nessun dipendente assegnato"
          description="Assegna i dipendenti alla sede dalla scheda Staff, poi potrai pianificare i turni."
        />
      );
    }
    return (
      <WeekGrid
        rows={rows}
        days={days}
        shifts={loadedShifts}
        onQuickAdd={quickAdd}
        onOpen={openShift}
      />
    );
  })();

  return (
    <>
      <PageHeader
        eyebrow={activeCompany?.name ?? ''}
        title="Turni"
        description={
          storeId === ''
            ? 'Seleziona una sede per pianificare i turni.'
            : `Pianificazione settimanale per ${locationName}.`
        }
        actions={
          <>
            <LocationPicker value={storeId === '' ? null : storeId} onChange={setStore} />
            <Button size="sm" variant="secondary" disabled={storeId === ''} onClick={newShift}>
              <Plus size={16} aria-hidden="true" />
              Nuovo turno
            </Button>
            {activeFiscalYear && (
              <Badge variant="neutral">Esercizio {activeFiscalYear.label}</Badge>
            )}
            <div className="shifts-nav">
              <Button
                size="icon"
                variant="secondary"
                aria-label="Settimana precedente"
                onClick={() => {
                  goTo(clampWeek(addDays(monday, -7), year));
                }}
              >
                <ChevronLeft size={16} aria-hidden="true" />
              </Button>
              <Button
                size="sm"
                variant="secondary"
                onClick={() => {
                  goTo(todayWeek(new Date(), year));
                }}
              >
                Oggi
              </Button>
              <Button
                size="icon"
                variant="secondary"
                aria-label="Settimana successiva"
                onClick={() => {
                  goTo(clampWeek(addDays(monday, 7), year));
                }}
              >
                <ChevronRight size={16} aria-hidden="true" />
              </Button>
            </div>
          </>
        }
      />
      <div className="shifts-info">
        <Badge variant="accent">{capitalized(formatMonthYear(monday))}</Badge>
        <span className="shifts-info__week">{weekText}</span>
        <span className="shifts-info__totals numeric" aria-live="polite">
          {totals}
        </span>
      </div>
      {body}
      {form && (
        <ShiftDialog
          key={form.id === '' ? `${form.employeeId}/${form.shiftDate}` : form.id}
          form={form}
          companyId={companyId}
          storeId={storeId}
          locationName={locationName}
          monday={monday}
          employees={rows}
          areas={offered}
          types={types.data ?? NO_TYPES}
          templates={allTemplates.filter((template) => template.isActive)}
          onClose={() => {
            setForm(null);
          }}
          onSaved={reloadShifts}
        />
      )}
    </>
  );
}

interface WeekGridProps {
  rows: Employee[];
  days: Date[];
  shifts: readonly Shift[];
  onQuickAdd: (employee: Employee, day: Date) => void;
  onOpen: (shift: Shift) => void;
}

/** Weeks of up to this many employees are drawn whole; larger ones only around what is visible. */
export const WHOLE_WEEK_ROWS = 40;
/** A row with one shift a day, before it is measured. */
const ROW_HEIGHT = 96;

/** The week as a table: a row per employee, a column per day. */
function WeekGrid({ rows, days, shifts, onQuickAdd, onOpen }: WeekGridProps) {
  const headings = useMemo(() => days.map(dayHeading), [days]);
  const keys = useMemo(() => days.map(toIsoDate), [days]);
  // Each employee's shifts by day, in server order.
  const byEmployee = useMemo(() => {
    const map = new Map<string, Map<string, Shift[]>>();
    for (const shift of shifts) {
      let daysOf = map.get(shift.employeeId);
      if (!daysOf) {
        daysOf = new Map();
        map.set(shift.employeeId, daysOf);
      }
      const list = daysOf.get(shift.shiftDate);
      if (list) list.push(shift);
      else daysOf.set(shift.shiftDate, [shift]);
    }
    return map;
  }, [shifts]);
  const rowKey = useCallback((index: number) => rows[index]?.id ?? index, [rows]);
  const { attachList, indexes, before, after, measure } = useWindowedList({
    count: rows.length,
    estimateSize: ROW_HEIGHT,
    getItemKey: rowKey,
    whole: rows.length <= WHOLE_WEEK_ROWS,
  });
  return (
    <div className="shifts-grid-scroll" data-scroll-x="">
      <table className="shifts-grid">
        <thead>
          <tr>
            <th scope="col">Dipendente</th>
            {headings.map((heading) => (
              <th key={heading} scope="col">
                {heading}
              </th>
            ))}
          </tr>
        </thead>
        <tbody ref={attachList}>
          {before > 0 && <SpacerRow height={before} />}
          {indexes.map((index) => {
            const employee = rows[index];
            if (!employee) return null;
            return (
              <EmployeeRow
                key={employee.id}
                index={index}
                measure={measure}
                employee={employee}
                days={days}
                keys={keys}
                headings={headings}
                shifts={byEmployee.get(employee.id)}
                onQuickAdd={onQuickAdd}
                onOpen={onOpen}
              />
            );
          })}
          {after > 0 && <SpacerRow height={after} />}
        </tbody>
      </table>
    </div>
  );
}

function SpacerRow({ height }: { height: number }) {
  return (
    <tr aria-hidden="true" className="shifts-grid__spacer">
      <td colSpan={8} style={{ height }} />
    </tr>
  );
}

interface EmployeeRowProps {
  index: number;
  measure: ((element: Element | null) => void) | undefined;
  employee: Employee;
  days: Date[];
  keys: string[];
  headings: string[];
  shifts: Map<string, Shift[]> | undefined;
  onQuickAdd: (employee: Employee, day: Date) => void;
  onOpen: (shift: Shift) => void;
}

const EmployeeRow = memo(function EmployeeRow({
  index: position,
  measure,
  employee,
  days,
  keys,
  headings,
  shifts,
  onQuickAdd,
  onOpen,
}: EmployeeRowProps) {
  const initials = employeeInitials(employee, false);
  const title = employee.jobTitle ?? '';
  return (
    <tr ref={measure} data-index={position}>
      <th scope="row" className="shifts-person">
        <span className="shifts-person__initials" aria-hidden="true">
          {initials}
        </span>
        <span className="shifts-person__text">
          <span className="shifts-person__name">
            {employee.firstName} {employee.lastName}
          </span>
          <span className="shifts-person__meta">
            {employee.employeeCode} · {title === '' ? 'Ruolo da specificare' : title}
          </span>
        </span>
      </th>
      {days.map((day, index) => (
        <td key={keys[index]} className="shifts-cell">
          {shifts?.get(keys[index] ?? '')?.map((shift) => (
            <button
              key={shift.id}
              type="button"
              className="shifts-shift"
              onClick={() => {
                onOpen(shift);
              }}
            >
              <span className="shifts-shift__time numeric">{shiftTimesText(shift)}</span>
              <span className="shifts-shift__area">{shift.workAreaName}</span>
              <span className="shifts-shift__break">{breakText(shift.breakMinutes)}</span>
            </button>
          ))}
          <button
            type="button"
            className="shifts-add"
            aria-label={`Aggiungi turno per ${employee.firstName} il ${(headings[index] ?? '').toLowerCase()}`}
            onClick={() => {
              onQuickAdd(employee, day);
            }}
          >
            Turno
          </button>
        </td>
      ))}
    </tr>
  );
});
