import { Plus, Search, Users } from 'lucide-react';
import { startTransition, useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { useStableRecords } from '../../core/data';
import { useCompanyAdmin, useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Button,
  Card,
  CardGrid,
  cx,
  EmptyState,
  NoCompanyState,
  PageHeader,
  RefreshButton,
  ResourceStates,
  Skeleton,
  TextInput,
  type MarkedItem,
} from '../../ui/kit';
import {
  countEmployees,
  countLine,
  emptyDirectoryText,
  filterEmployees,
  type DirectoryMode,
} from './directory';
import { EmployeeCard } from './EmployeeCard';
import { EmployeeDialog } from './EmployeeDialog';
import { staffPaths } from './paths';
import { employeesAnswer } from './readers';
import { type Employee } from './types';
import './staff.css';

/** The directory reloads this often while a company is active. */
export const DIRECTORY_REFRESH_MS = 60_000;
const LIVE_KINDS = ['employee.changed', 'store.changed'] as const;
const NO_EMPLOYEES: Employee[] = [];

const employeeKey = (employee: Employee) => employee.id;

/** `/staff`: the active company's employees as cards, with counters, filter and search. */
export function StaffDirectoryPage() {
  const { activeCompanyId } = useWorkspace();
  // A company switch starts the screen afresh: no cards of the previous company linger.
  return <StaffDirectory key={activeCompanyId} companyId={activeCompanyId} />;
}

function StaffDirectory({ companyId }: { companyId: string }) {
  const navigate = useNavigate();
  const admin = useCompanyAdmin();
  const staff = useCompanyResource(staffPaths.employees, employeesAnswer, {
    refreshEveryMs: DIRECTORY_REFRESH_MS,
    liveKinds: LIVE_KINDS,
  });
  const { data, loading, reload } = staff;
  const [mode, setMode] = useState<DirectoryMode>('active');
  const [search, setSearch] = useState('');
  const [dialog, setDialog] = useState<{ employee: Employee | null } | null>(null);

  const [marked, setMarked] = useState<MarkedItem | null>(null);

  // A reload that brings the same records keeps their objects, so no card is drawn again.
  const employees = useStableRecords(data ?? NO_EMPLOYEES, employeeKey);
  const counters = useMemo(() => countEmployees(employees), [employees]);
  const shown = useMemo(() => filterEmployees(employees, mode, search), [employees, mode, search]);

  const canCreate = admin && companyId !== '';
  const openEmployee = useCallback(
    (employee: Employee) => {
      void navigate(`/staff/${encodeURIComponent(employee.id)}`);
    },
    [navigate],
  );
  const editEmployee = useCallback((employee: Employee) => {
    setDialog({ employee });
  }, []);
  const renderCard = useCallback(
    (employee: Employee) => (
      <EmployeeCard
        employee={employee}
        canEdit={admin}
        onOpen={openEmployee}
        onEdit={editEmployee}
      />
    ),
    [admin, openEmployee, editEmployee],
  );
  const createEmployee = () => {
    setDialog({ employee: null });
  };
  const newButton = (
    <Button disabled={!canCreate} onClick={createEmployee}>
      <Plus size={16} aria-hidden="true" />
      Nuovo dipendente
    </Button>
  );

  const noCompany = companyId === '' && !staff.waiting;
  const body = noCompany ? (
    <NoCompanyState description="Seleziona una società per vedere lo staff." />
  ) : (
    <ResourceStates
      resource={staff}
      errorTitle="Impossibile caricare lo staff"
      skeleton={
        <div className="ui-card-grid" aria-busy="true">
          {Array.from({ length: 6 }, (_, index) => (
            <Skeleton key={index} height={196} radius={12} />
          ))}
        </div>
      }
      isEmpty={() => shown.length === 0}
      empty={
        <EmptyState
          icon={<Users size={22} />}
          title="Nessun dipendente trovato"
          description={emptyDirectoryText(mode, search)}
          action={search.trim() === '' && admin ? newButton : undefined}
        />
      }
    >
      {() => (
        <CardGrid items={shown} getKey={employeeKey} renderItem={renderCard} marked={marked} />
      )}
    </ResourceStates>
  );

  return (
    <>
      <PageHeader
        eyebrow="Anagrafiche"
        title="Staff"
        description="Anagrafica completa dei dipendenti: contatti, ruolo, sedi, PIN e stato."
        actions={
          <>
            <RefreshButton loading={loading} onClick={reload} />
            {newButton}
          </>
        }
      />
      {(staff.waiting || data !== null) && (
        <div className="ui-counters">
          <Counter label="Dipendenti" value={counters.total} waiting={staff.waiting} />
          <Counter label="Attivi" value={counters.active} waiting={staff.waiting} />
          <Counter label="PIN configurato" value={counters.withPin} waiting={staff.waiting} />
        </div>
      )}
      <div className="staff-toolbar">
        <SearchBox onSearch={setSearch} />
        <div className="ui-segmented" role="group" aria-label="Filtro stato dipendenti">
          {(
            [
              ['active', 'Attivi'],
              ['all', 'Tutti'],
            ] as const
          ).map(([value, label]) => (
            <button
              key={value}
              type="button"
              aria-pressed={mode === value}
              className={cx('ui-segmented__item', mode === value && 'is-pressed')}
              onClick={() => {
                setMode(value);
              }}
            >
              {label}
            </button>
          ))}
        </div>
        <span className="ui-muted staff-toolbar__count" aria-live="polite">
          {data !== null && countLine(shown.length, mode, counters)}
        </span>
      </div>
      {body}
      <EmployeeDialog
        open={dialog !== null}
        employee={dialog?.employee ?? null}
        onClose={() => {
          setDialog(null);
        }}
        onSaved={(saved) => {
          // The saved record is brought into view and marked once the reload brings it.
          const key = saved?.id ?? dialog?.employee?.id;
          if (key) setMarked({ key });
          reload();
        }}
      />
    </>
  );
}

/**
 * The search box keeps its own text, so a keystroke redraws only the box; the
 * cards follow in a render that a newer keystroke may interrupt.
 */
function SearchBox({ onSearch }: { onSearch: (text: string) => void }) {
  const [text, setText] = useState('');
  return (
    <div className="staff-search">
      <Search size={16} aria-hidden="true" className="staff-search__icon" />
      <TextInput
        type="search"
        aria-label="Cerca dipendente"
        placeholder="Cerca nome, codice, ruolo, sede…"
        value={text}
        onChange={(event) => {
          const next = event.target.value;
          setText(next);
          startTransition(() => {
            onSearch(next);
          });
        }}
      />
    </div>
  );
}

/** A counter of the directory, a skeleton until the first answer. */
function Counter({ label, value, waiting }: { label: string; value: number; waiting: boolean }) {
  return (
    <Card className="ui-counter">
      <p className="ui-counter__label">{label}</p>
      {waiting ? (
        <Skeleton className="ui-counter__value" height={26} width={48} />
      ) : (
        <p className="ui-counter__value numeric">{value}</p>
      )}
    </Card>
  );
}
