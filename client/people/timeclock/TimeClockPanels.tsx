import { Clock, Fingerprint, Users } from 'lucide-react';
import { useMemo } from 'react';
import { formatDateTime } from '../../core/format';
import {
  Badge,
  Button,
  DataTable,
  EmptyState,
  InlineAlert,
  ResourceStates,
  Skeleton,
  type DataTableColumn,
  type ResourceView,
} from '../../ui/kit';
import type { Employee } from '../staff';
import { durationText, sessionStatusView } from './timeClock';
import type { TimeClockDevice, TimeClockSession } from './types';

const tableSkeleton = (
  <div aria-busy="true" className="timeclock-skeleton">
    {Array.from({ length: 4 }, (_, index) => (
      <Skeleton key={index} height={44} radius={8} />
    ))}
  </div>
);

const dateTimeOr = (value: string | null, fallback: string) =>
  value === null ? fallback : formatDateTime(value) || fallback;

const rowId = (row: { id: string }) => row.id;

export interface AttendancePanelProps {
  resource: ResourceView<TimeClockSession[]>;
  /** The session being approved, if any. */
  approving: string | null;
  approvalError: string | null;
  onApprove: (session: TimeClockSession) => void;
}

/** "Presenze": the sessions of the fiscal year, approvable ones with "Approva". */
export function AttendancePanel({
  resource,
  approving,
  approvalError,
  onApprove,
}: AttendancePanelProps) {
  const columns = useMemo<DataTableColumn<TimeClockSession>[]>(
    () => [
      {
        id: 'employee',
        header: 'Dipendente',
        accessor: 'employeeName',
        cell: (session) => (
          <div className="timeclock-person">
            <span>{session.employeeName}</span>
            <span className="ui-muted">{session.employeeCode}</span>
          </div>
        ),
      },
      {
        id: 'startedAt',
        header: 'Entrata',
        accessor: (session) => session.startedAt ?? '',
        cell: (session) => dateTimeOr(session.startedAt, '—'),
      },
      {
        id: 'endedAt',
        header: 'Uscita',
        accessor: (session) => session.endedAt ?? '',
        cell: (session) => dateTimeOr(session.endedAt, '—'),
      },
      {
        id: 'breakMinutes',
        header: 'Pause',
        accessor: (session) => session.breakMinutes ?? -1,
        cell: (session) => durationText(session.breakMinutes),
        numeric: true,
      },
      {
        id: 'workedMinutes',
        header: 'Lavorate',
        accessor: (session) => session.workedMinutes ?? -1,
        cell: (session) => durationText(session.workedMinutes),
        numeric: true,
      },
      {
        id: 'status',
        header: 'Stato',
        accessor: (session) => sessionStatusView(session.status).label,
        cell: (session) => {
          const view = sessionStatusView(session.status);
          return <Badge variant={view.variant}>{view.label}</Badge>;
        },
      },
      {
        id: 'actions',
        header: 'Azioni',
        enableSorting: false,
        enableHiding: false,
        cell: (session) =>
          sessionStatusView(session.status).approvable ? (
            <Button
              variant="secondary"
              size="sm"
              disabled={approving === session.id}
              onClick={() => {
                onApprove(session);
              }}
            >
              {approving === session.id ? 'Approvazione…' : 'Approva'}
            </Button>
          ) : (
            '—'
          ),
      },
    ],
    [approving, onApprove],
  );
  return (
    <ResourceStates
      resource={resource}
      skeleton={tableSkeleton}
      errorTitle="Impossibile caricare le presenze"
      isEmpty={(sessions) => sessions.length === 0}
      empty={
        <EmptyState
          icon={<Clock size={22} />}
          title="Nessuna timbratura"
          description="Le presenze compariranno qui dopo il primo clock in."
        />
      }
    >
      {(sessions) => (
        <>
          {approvalError !== null && <InlineAlert>{approvalError}</InlineAlert>}
          <DataTable
            label="Presenze"
            rows={sessions}
            columns={columns}
            getRowId={rowId}
            showSearch={false}
          />
        </>
      )}
    </ResourceStates>
  );
}

const statusBadge = (status: string) => (
  <Badge variant={status === 'active' ? 'success' : 'neutral'}>{status}</Badge>
);

const employeeColumns: DataTableColumn<Employee>[] = [
  { id: 'code', header: 'Codice', accessor: 'employeeCode' },
  {
    id: 'name',
    header: 'Dipendente',
    accessor: (employee) => `${employee.firstName} ${employee.lastName}`,
  },
  {
    id: 'stores',
    header: 'Sede',
    accessor: (employee) =>
      employee.storeNames.length === 0 ? '—' : employee.storeNames.join(', '),
  },
  {
    id: 'status',
    header: 'Stato',
    accessor: 'status',
    cell: (employee) => statusBadge(employee.status),
  },
];

/** "Dipendenti": the company's employees, with their locations and state. */
export function TimeClockEmployeesPanel({ resource }: { resource: ResourceView<Employee[]> }) {
  return (
    <ResourceStates
      resource={resource}
      skeleton={tableSkeleton}
      errorTitle="Impossibile caricare i dipendenti"
      isEmpty={(employees) => employees.length === 0}
      empty={
        <EmptyState
          icon={<Users size={22} />}
          title="Nessun dipendente"
          description="Crea il primo dipendente per questa società."
        />
      }
    >
      {(employees) => (
        <DataTable
          label="Dipendenti"
          rows={employees}
          columns={employeeColumns}
          getRowId={rowId}
          showSearch={false}
        />
      )}
    </ResourceStates>
  );
}

const deviceColumns: DataTableColumn<TimeClockDevice>[] = [
  { id: 'name', header: 'Dispositivo', accessor: 'name' },
  { id: 'store', header: 'Sede', accessor: 'storeName' },
  {
    id: 'lastSeenAt',
    header: 'Ultimo contatto',
    accessor: (device) => device.lastSeenAt ?? '',
    cell: (device) => dateTimeOr(device.lastSeenAt, 'Mai'),
  },
  {
    id: 'status',
    header: 'Stato',
    accessor: 'status',
    cell: (device) => statusBadge(device.status),
  },
];

/** "Dispositivi": the company's terminals and kiosks. */
export function TimeClockDevicesPanel({ resource }: { resource: ResourceView<TimeClockDevice[]> }) {
  return (
    <ResourceStates
      resource={resource}
      skeleton={tableSkeleton}
      errorTitle="Impossibile caricare i dispositivi"
      isEmpty={(devices) => devices.length === 0}
      empty={
        <EmptyState
          icon={<Fingerprint size={22} />}
          title="Nessun dispositivo"
          description="Crea un kiosk e copia il token sul dispositivo."
        />
      }
    >
      {(devices) => (
        <DataTable
          label="Dispositivi"
          rows={devices}
          columns={deviceColumns}
          getRowId={rowId}
          showSearch={false}
        />
      )}
    </ResourceStates>
  );
}
