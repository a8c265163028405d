import { Plus, Settings } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { failureText, saveFailureText } from '../../core/api';
import { listAnswer } from '../../core/data';
import { useCompanyAdmin, useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Badge,
  Button,
  Card,
  cx,
  NoCompanyState,
  PageHeader,
  RefreshButton,
  Skeleton,
} from '../../ui/kit';
import { staffPaths, toEmployee } from '../staff';
import { AttendancePanel, TimeClockDevicesPanel, TimeClockEmployeesPanel } from './TimeClockPanels';
import { DeviceTokenDialog } from './DeviceTokenDialog';
import { KioskDeviceDialog } from './KioskDeviceDialog';
import { ManualPunchDialog } from './ManualPunchDialog';
import { QuickEmployeeDialog } from './QuickEmployeeDialog';
import { timeClockPaths } from './paths';
import { devicesAnswer, sessionsAnswer } from './readers';
import {
  activeLocationChoice,
  EMPTY_QUICK_EMPLOYEE,
  kioskDeviceBody,
  quickEmployeeBody,
  timeClockCounters,
  type QuickEmployeeForm,
} from './timeClock';
import { TimeClockService } from './TimeClockService';
import type { DeviceCreated, TimeClockSession } from './types';
import './timeclock.css';

/** Only the sessions follow the punches live; employees and devices reload on "Aggiorna". */
const SESSION_KINDS = ['attendance.changed', 'time_clock.changed'] as const;
const employeesAnswer = listAnswer(toEmployee);

type Tab = 'attendance' | 'employees' | 'devices';
const TABS: readonly { id: Tab; label: string }[] = [
  { id: 'attendance', label: 'Presenze' },
  { id: 'employees', label: 'Dipendenti' },
  { id: 'devices', label: 'Dispositivi' },
];

type Dialog = 'punch' | 'employee' | 'kiosk' | null;

/** `/time-clock`: sessions, employees and devices of the active company's time clock. */
export function TimeClockPage() {
  const { activeCompanyId } = useWorkspace();
  // A company switch starts the screen afresh: no row of the previous company lingers.
  return <TimeClock key={activeCompanyId} companyId={activeCompanyId} />;
}

function TimeClock({ companyId }: { companyId: string }) {
  const navigate = useNavigate();
  const admin = useCompanyAdmin();
  const { stores, activeFiscalYear } = useWorkspace();
  const sessions = useCompanyResource(timeClockPaths.sessions, sessionsAnswer, {
    fiscalRange: true,
    liveKinds: SESSION_KINDS,
    leadingRecords: true,
  });
  const employees = useCompanyResource(staffPaths.employees, employeesAnswer);
  const devices = useCompanyResource(timeClockPaths.devices, devicesAnswer);

  const [tab, setTab] = useState<Tab>('attendance');
  const [dialog, setDialog] = useState<Dialog>(null);
  const [approving, setApproving] = useState<string | null>(null);
  const [approvalError, setApprovalError] = useState<string | null>(null);
  // The two creation dialogs share one busy flag and one error line.
  const [creating, setCreating] = useState(false);
  const [creationError, setCreationError] = useState<string | null>(null);
  const [employeeForm, setEmployeeForm] =
    useState<Omit<QuickEmployeeForm, 'storeId'>>(EMPTY_QUICK_EMPLOYEE);
  const [employeeStoreChosen, setEmployeeStoreChosen] = useState('');
  const [kioskName, setKioskName] = useState('');
  const [kioskStoreChosen, setKioskStoreChosen] = useState('');
  const [created, setCreated] = useState<DeviceCreated | null>(null);

  const activeStores = useMemo(() => stores.filter((store) => store.isActive), [stores]);
  const activeIds = useMemo(() => activeStores.map((store) => store.id), [activeStores]);
  const employeeStoreId = activeLocationChoice(employeeStoreChosen, activeIds);
  const kioskStoreId = activeLocationChoice(kioskStoreChosen, activeIds);

  const counters = useMemo(
    () => timeClockCounters(sessions.data, employees.data, devices.data),
    [sessions.data, employees.data, devices.data],
  );
  const hasCompany = companyId !== '';
  const hasLocations = activeStores.length > 0;
  const loading = sessions.loading || employees.loading || devices.loading;

  const { reload: reloadSessions } = sessions;
  const reloadAll = () => {
    reloadSessions();
    employees.reload();
    devices.reload();
  };

  const approve = useCallback(
    (session: TimeClockSession) => {
      setApproving(session.id);
      setApprovalError(null);
      TimeClockService.approveSession(companyId, session.id).then(
        () => {
          setApproving(null);
          reloadSessions();
        },
        (failure: unknown) => {
          setApproving(null);
          setApprovalError(failureText(failure, 'Approvazione non riuscita.'));
        },
      );
    },
    [companyId, reloadSessions],
  );

  const create = (request: () => Promise<void>, fallback: string) => {
    setCreating(true);
    setCreationError(null);
    request().then(
      () => {
        setCreating(false);
      },
      (failure: unknown) => {
        setCreating(false);
        setCreationError(saveFailureText(failure, fallback));
      },
    );
  };
  const createEmployee = () => {
    create(async () => {
      await TimeClockService.createEmployee(
        companyId,
        quickEmployeeBody({ ...employeeForm, storeId: employeeStoreId }),
      );
      setDialog(null);
      setEmployeeForm(EMPTY_QUICK_EMPLOYEE);
      employees.reload();
    }, 'Impossibile creare il dipendente.');
  };
  const createKiosk = () => {
    create(async () => {
      const answer = await TimeClockService.createKiosk(
        companyId,
        kioskDeviceBody(kioskName, kioskStoreId),
      );
      setDialog(null);
      setKioskName('');
      devices.reload();
      setCreated(answer);
    }, 'Impossibile creare il dispositivo.');
  };

  const closeDialog = () => {
    setDialog(null);
  };
  const tabAction =
    tab === 'employees' && admin ? (
      <Button
        disabled={!hasCompany}
        onClick={() => {
          setDialog('employee');
        }}
      >
        <Plus size={16} aria-hidden="true" />
        Nuovo dipendente
      </Button>
    ) : tab === 'devices' && admin ? (
      <Button
        disabled={!hasCompany || !hasLocations}
        onClick={() => {
          setDialog('kiosk');
        }}
      >
        <Plus size={16} aria-hidden="true" />
        Nuovo dispositivo
      </Button>
    ) : null;

  return (
    <>
      <PageHeader
        eyebrow="Azienda"
        title="Timbrature"
        description="Sistema autonomo di clock in/out, separato da iPRATICO. Dipendenti, dispositivi e presenze restano nella società attiva."
        actions={
          <>
            {activeFiscalYear !== null && (
              <Badge variant="neutral">Esercizio {activeFiscalYear.label}</Badge>
            )}
            {admin && (
              <Button
                disabled={
                  !hasCompany ||
                  employees.data === null ||
                  employees.data.length === 0 ||
                  !hasLocations
                }
                onClick={() => {
                  setDialog('punch');
                }}
              >
                Timbratura manuale
              </Button>
            )}
            <Button
              variant="secondary"
              onClick={() => {
                void navigate('/settings/timbrature/policy');
              }}
            >
              <Settings size={16} aria-hidden="true" />
              Impostazioni
            </Button>
            <RefreshButton loading={loading} onClick={reloadAll} />
            {tabAction}
          </>
        }
      />
      <div className="ui-counters">
        <Counter
          label="Timbrature aperte"
          value={counters.openSessions}
          waiting={sessions.waiting || sessions.partial === true}
        />
        <Counter label="Dipendenti" value={counters.employees} waiting={employees.waiting} />
        <Counter
          label="Dispositivi attivi"
          value={counters.activeDevices}
          waiting={devices.waiting}
        />
      </div>
      <div className="timeclock-tabs" role="tablist" aria-label="Sezioni timbrature">
        {TABS.map((item) => (
          <button
            key={item.id}
            type="button"
            role="tab"
            id={`timeclock-tab-${item.id}`}
            aria-selected={tab === item.id}
            aria-controls="timeclock-panel"
            className={cx('timeclock-tabs__tab', tab === item.id && 'is-current')}
            onClick={() => {
              setTab(item.id);
            }}
          >
            {item.label}
          </button>
        ))}
      </div>
      <div
        id="timeclock-panel"
        role="tabpanel"
        aria-labelledby={`timeclock-tab-${tab}`}
        className="timeclock-panel"
      >
        {!hasCompany ? (
          <NoCompanyState description="Seleziona una società per gestire le timbrature." />
        ) : tab === 'attendance' ? (
          <AttendancePanel
            resource={sessions}
            approving={approving}
            approvalError={approvalError}
            onApprove={approve}
          />
        ) : tab === 'employees' ? (
          <TimeClockEmployeesPanel resource={employees} />
        ) : (
          <TimeClockDevicesPanel resource={devices} />
        )}
      </div>

      {dialog === 'punch' && (
        <ManualPunchDialog
          companyId={companyId}
          employees={employees.data ?? []}
          stores={activeStores}
          defaultStoreId={employeeStoreId}
          onClose={closeDialog}
          onSaved={() => {
            setDialog(null);
            setTab('attendance');
            reloadAll();
          }}
        />
      )}
      {dialog === 'employee' && (
        <QuickEmployeeDialog
          form={{ ...employeeForm, storeId: employeeStoreId }}
          onChange={({ storeId, ...change }) => {
            if (storeId !== undefined) setEmployeeStoreChosen(storeId);
            setEmployeeForm((current) => ({ ...current, ...change }));
          }}
          stores={activeStores}
          busy={creating}
          error={creationError}
          onClose={closeDialog}
          onSubmit={createEmployee}
        />
      )}
      {dialog === 'kiosk' && (
        <KioskDeviceDialog
          name={kioskName}
          storeId={kioskStoreId}
          onChange={(change) => {
            if (change.name !== undefined) setKioskName(change.name);
            if (change.storeId !== undefined) setKioskStoreChosen(change.storeId);
          }}
          stores={activeStores}
          busy={creating}
          error={creationError}
          onClose={closeDialog}
          onSubmit={createKiosk}
        />
      )}
      {created !== null && (
        <DeviceTokenDialog
          created={created}
          onClose={() => {
            setCreated(null);
          }}
        />
      )}
    </>
  );
}

/** A counter above the tabs, a skeleton until the first answer. */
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
