import { ArrowLeft, ClipboardList, Pencil } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { failureText, withQuery } from '../../core/api';
import { useCompanyAdmin, useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Badge,
  Button,
  Card,
  EmptyState,
  NoCompanyState,
  PageHeader,
  Skeleton,
} from '../../ui/kit';
import {
  accessAnswer,
  EmployeeDialog,
  employeeAnswer,
  employeeFullName,
  employeeInitials,
  employeeStatusBadge,
  payProfileAnswer,
  pinBadge,
  profileAnswer,
  staffDocumentsAnswer,
  staffPaths,
  StaffService,
  type Employee,
  type PayProfile,
} from '../staff';
import { sessionsAnswer, timeClockPaths } from '../timeclock';
import { DocumentsSection, type RunAction } from './DocumentsSection';
import { EmployeeAccessDialog } from './EmployeeAccessDialog';
import { EmployeeBankDialog } from './EmployeeBankDialog';
import { EmployeeSheetDialog } from './EmployeeSheetDialog';
import { HistorySection } from './HistorySection';
import { paymentHistoryAnswer } from './readers';
import { recordPaths } from './paths';
import {
  AgreementSection,
  BankSection,
  CoreCard,
  ExtensionSection,
  PaySection,
  PermitSection,
  PersonalSection,
  SessionsSection,
} from './RecordSections';
import { lastModification, missingData } from './recordText';
import { PaySchemeDialog } from './PaySchemeDialog';
import './record.css';

/** The kinds that change the employee, the profile and the access. */
const LIVE_KINDS = ['employee.changed'] as const;
const LATEST_SESSIONS = 8;
const VERIFIED_LINE = 'IBAN verificato e pronto per i pagamenti.';

/** A pay profile answer wrapped, so that "no pay profile" is told apart from "not loaded". */
const payProfileLoad = (body: unknown) => ({ payProfile: payProfileAnswer(body) });

/** `/staff/{id}`: everything the company keeps about one employee. */
export function EmployeeRecordPage() {
  const { activeCompanyId } = useWorkspace();
  const { id = '' } = useParams();
  // Another employee or company starts the page afresh: pager, lines and dialogs included.
  return <EmployeeRecord key={`${activeCompanyId}\n${id}`} companyId={activeCompanyId} id={id} />;
}

/** A path of this employee, as the company resource hook takes it (from the company id). */
function useEmployeePath(build: (companyId: string, employeeId: string) => string, id: string) {
  return useCallback((companyId: string) => build(companyId, id), [build, id]);
}

type OpenDialog = 'employee' | 'sheet' | 'pay' | 'access' | 'bank' | null;

function EmployeeRecord({ companyId, id }: { companyId: string; id: string }) {
  const navigate = useNavigate();
  const admin = useCompanyAdmin();
  const { activeCompany, activeFiscalYear, companiesLoading } = useWorkspace();
  const live = { liveKinds: LIVE_KINDS };
  const employee = useCompanyResource(
    useEmployeePath(staffPaths.employee, id),
    employeeAnswer,
    live,
  );
  const profile = useCompanyResource(
    useEmployeePath(staffPaths.employeeProfile, id),
    profileAnswer,
    live,
  );
  const access = useCompanyResource(
    useEmployeePath(staffPaths.employeeAccess, id),
    accessAnswer,
    live,
  );
  const payProfile = useCompanyResource(useEmployeePath(staffPaths.payProfile, id), payProfileLoad);
  const history = useCompanyResource(
    useEmployeePath(recordPaths.paymentHistory, id),
    paymentHistoryAnswer,
    { fiscalRange: true },
  );
  const sessions = useCompanyResource(timeClockPaths.sessions, sessionsAnswer, {
    fiscalRange: true,
  });
  const documents = useCompanyResource(
    useCallback(
      (company: string) => withQuery(staffPaths.staffDocuments(company), { employeeId: id }),
      [id],
    ),
    staffDocumentsAnswer,
    { fiscalRange: true },
  );

  const [dialog, setDialog] = useState<OpenDialog>(null);
  const [actionError, setActionError] = useState<string | null>(null);
  const [statusBusy, setStatusBusy] = useState(false);
  const [accessMessage, setAccessMessage] = useState<string | null>(null);
  const [verifiedLine, setVerifiedLine] = useState<string | null>(null);

  const latestSessions = useMemo(
    () =>
      (sessions.data ?? [])
        .filter((session) => session.employeeId === id)
        .slice(0, LATEST_SESSIONS),
    [sessions.data, id],
  );

  const run: RunAction = useCallback(async (fallback, action) => {
    setActionError(null);
    try {
      await action();
      return true;
    } catch (failure) {
      setActionError(failureText(failure, fallback));
      return false;
    }
  }, []);

  const backToStaff = () => {
    void navigate('/staff');
  };

  if (companyId === '' && !companiesLoading) {
    return <NoCompanyState description="Seleziona una società per vedere la scheda." />;
  }
  const record = employee.data;
  if (employee.waiting || (record === null && employee.error === null)) {
    return (
      <Card className="record-loading" aria-busy="true">
        <Skeleton height={22} width="40%" />
        <Skeleton height={16} width="70%" />
        <Skeleton height={16} width="55%" />
      </Card>
    );
  }
  if (record === null) {
    return (
      <EmptyState
        title="Dipendente non trovato"
        description={employee.error || 'La scheda richiesta non esiste o non è accessibile.'}
        action={
          <div className="record-actions">
            <Button variant="secondary" onClick={employee.reload}>
              Riprova
            </Button>
            <Button variant="secondary" onClick={backToStaff}>
              Torna allo staff
            </Button>
          </div>
        }
      />
    );
  }

  const loadedPay: PayProfile | null = payProfile.data?.payProfile ?? null;
  const missing = missingData(record, profile.data, loadedPay, documents.data);
  const fullName = employeeFullName(record);
  const status = employeeStatusBadge(record.status);
  const pin = pinBadge(record.hasPin);
  const suspended = record.status === 'suspended';

  const changeStatus = () => {
    setStatusBusy(true);
    void run('Impossibile aggiornare lo stato.', async () => {
      const saved = await StaffService.updateEmployeeStatus(
        companyId,
        id,
        suspended ? 'active' : 'suspended',
      );
      if (saved) employee.setData(saved);
      else employee.reload();
    }).finally(() => {
      setStatusBusy(false);
    });
  };
  const close = () => {
    setDialog(null);
  };
  const replaceEmployee = (saved: Employee | null) => {
    if (saved) employee.setData(saved);
    else employee.reload();
  };

  return (
    <div className="record-page">
      <PageHeader
        eyebrow="Staff"
        title={`${record.firstName} ${record.lastName}`}
        description={`${record.jobTitle || 'Ruolo non impostato'} · ${record.employeeCode} · ${activeCompany?.name || 'Società'}`}
        actions={
          <>
            <Button variant="secondary" onClick={backToStaff}>
              <ArrowLeft size={16} aria-hidden="true" />
              Torna allo staff
            </Button>
            {admin && (
              <Button
                variant="secondary"
                onClick={() => {
                  setDialog('sheet');
                }}
              >
                <ClipboardList size={16} aria-hidden="true" />
                Scheda completa
              </Button>
            )}
            {admin && (
              <Button
                onClick={() => {
                  setDialog('employee');
                }}
              >
                <Pencil size={16} aria-hidden="true" />
                Modifica
              </Button>
            )}
          </>
        }
      />
      <div className="record-badges">
        <span className="record-avatar" aria-hidden="true">
          {employeeInitials(record)}
        </span>
        <Badge variant={status.variant}>{status.label}</Badge>
        <Badge variant={pin.variant}>{pin.label}</Badge>
        {!admin && <Badge variant="warning">Sola lettura</Badge>}
        {activeFiscalYear && (
          <Badge variant="neutral">{`Esercizio ${activeFiscalYear.label}`}</Badge>
        )}
        <Button
          variant="secondary"
          size="sm"
          className="record-badges__status"
          disabled={!admin || statusBusy}
          onClick={changeStatus}
        >
          {suspended ? 'Riattiva dipendente' : 'Sospendi dipendente'}
        </Button>
      </div>
      {missing.length > 0 && (
        <div className="record-missing" role="region" aria-label="Scheda incompleta">
          <div className="record-missing__head">
            <strong>Scheda incompleta</strong>
            <Badge variant="warning">{`${String(missing.length)} dati mancanti`}</Badge>
          </div>
          <ul className="record-missing__chips">
            {missing.map((entry) => (
              <li key={entry} className="record-chip record-chip--warning">
                {entry}
              </li>
            ))}
          </ul>
        </div>
      )}
      <div className="record-grid">
        <CoreCard
          employee={record}
          access={access.data}
          companyName={activeCompany?.name ?? null}
          lastModified={lastModification(record, profile.data, loadedPay)}
          accessMessage={accessMessage}
          admin={admin}
          onEditEmployee={() => {
            setDialog('employee');
          }}
          onManageAccess={() => {
            setAccessMessage(null);
            setDialog('access');
          }}
        />
        <PersonalSection
          profile={profile.data}
          admin={admin}
          onEdit={() => {
            setDialog('sheet');
          }}
        />
        <BankSection
          profile={profile.data}
          admin={admin}
          verifiedLine={verifiedLine}
          onVerify={() => {
            setDialog('bank');
          }}
        />
        <PaySection
          payProfile={loadedPay}
          admin={admin}
          onEdit={() => {
            setDialog('pay');
          }}
        />
        <HistorySection history={history.data} waiting={history.waiting} error={history.error} />
        <DocumentsSection
          companyId={companyId}
          employeeId={id}
          documents={documents.data}
          waiting={documents.waiting}
          admin={admin}
          actionError={actionError}
          run={run}
          onChanged={documents.reload}
        />
        <AgreementSection profile={profile.data} />
        <ExtensionSection profile={profile.data} />
        <PermitSection profile={profile.data} />
        <SessionsSection
          sessions={latestSessions}
          waiting={sessions.waiting}
          onOpen={() => {
            void navigate('/time-clock');
          }}
        />
      </div>
      <EmployeeDialog
        open={dialog === 'employee'}
        employee={record}
        onClose={close}
        onSaved={replaceEmployee}
      />
      <EmployeeSheetDialog
        open={dialog === 'sheet'}
        employeeId={id}
        fullName={fullName}
        profile={profile.data}
        onClose={close}
        onSaved={profile.reload}
      />
      <PaySchemeDialog
        open={dialog === 'pay'}
        employeeId={id}
        fullName={fullName}
        payProfile={loadedPay}
        onClose={close}
        onSaved={payProfile.reload}
      />
      <EmployeeAccessDialog
        open={dialog === 'access'}
        employeeId={id}
        onClose={close}
        onSaved={(message) => {
          setAccessMessage(message);
          employee.reload();
          access.reload();
        }}
      />
      <EmployeeBankDialog
        open={dialog === 'bank'}
        employeeId={id}
        fullName={fullName}
        profile={profile.data}
        onClose={close}
        onVerified={() => {
          setVerifiedLine(VERIFIED_LINE);
          profile.reload();
        }}
      />
    </div>
  );
}
