import { Plus } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { todayIsoDate, formatDate, formatMoney } from '../../core/format';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import { employeesAnswer, staffPaths } from '../../people';
import {
  Badge,
  Button,
  Card,
  DataTable,
  EmptyState,
  Field,
  NoCompanyState,
  PageHeader,
  RefreshButton,
  ResourceStates,
  Select,
  Skeleton,
  TextInput,
  type DataTableColumn,
} from '../../ui/kit';
import {
  ledgerPageAnswer,
  ledgerQueryPath,
  monthLabel,
  PAYMENT_TYPES,
  paymentMethodBadge,
  paymentPaths,
  paymentTypeLabel,
  shortBatchId,
  type LedgerEntry,
} from '../shared';
import { employeeChoices } from './employeeChoices';
import {
  FIRST_VIEW,
  ledgerViewAfter,
  PAGE_SIZES,
  pageCount,
  paymentCountText,
  rangeText,
  type LedgerChange,
  type LedgerFilters,
  type LedgerView,
} from './ledger';
import { PaymentDetailDialog } from './PaymentDetailDialog';
import { StaffPaymentDialog } from './StaffPaymentDialog';
import { defaultMonth, monthBounds } from './wizard';
import './staffPayments.css';

const entryKey = (entry: LedgerEntry) => `${entry.source}:${entry.id}`;

function MethodBadge({ method }: { method: string }) {
  const { label, variant } = paymentMethodBadge(method);
  return <Badge variant={variant}>{label}</Badge>;
}

/** `/payments/staff`: pay employees and browse the payments already made. */
export function StaffPaymentsPage() {
  const { activeCompanyId } = useWorkspace();
  // A company switch starts the screen afresh: nothing of the previous company lingers.
  return <StaffPayments key={activeCompanyId} companyId={activeCompanyId} />;
}

function StaffPayments({ companyId }: { companyId: string }) {
  const { activeFiscalYear, activeFiscalYearId } = useWorkspace();
  const [view, setView] = useState<LedgerView>(FIRST_VIEW);
  const [message, setMessage] = useState<string | null>(null);
  const [wizardOpen, setWizardOpen] = useState(false);
  const [detail, setDetail] = useState<LedgerEntry | null>(null);
  const [seenYear, setSeenYear] = useState(activeFiscalYearId);

  const changeView = useCallback((change: LedgerChange) => {
    setView((current) => ledgerViewAfter(current, change));
  }, []);
  if (seenYear !== activeFiscalYearId) {
    // Another fiscal year: its own months, from the first page, with no detail open.
    setSeenYear(activeFiscalYearId);
    setView((current) => ledgerViewAfter(current, { kind: 'fiscalYear' }));
    setDetail(null);
  }

  const ledgerPath = useCallback(
    (company: string) => ledgerQueryPath(paymentPaths.employeeLedger(company), view),
    [view],
  );
  const ledger = useCompanyResource(ledgerPath, ledgerPageAnswer, { fiscalRange: true });
  const employees = useCompanyResource(staffPaths.employees, employeesAnswer);
  const columns = useMemo(() => ledgerColumns(setDetail), []);
  const choices = useMemo(() => employeeChoices(employees.data ?? []), [employees.data]);

  const total = ledger.data?.total;
  const [seenTotal, setSeenTotal] = useState(total);
  if (total !== seenTotal) {
    // A page past the last one comes down to the last.
    setSeenTotal(total);
    if (total !== undefined)
      setView((current) => ledgerViewAfter(current, { kind: 'total', total }));
  }

  const reloadAll = () => {
    ledger.reload();
    employees.reload();
  };
  const pages = pageCount(total ?? 0, view.pageSize);
  const setFilter = (filters: Partial<LedgerFilters>) => {
    changeView({ kind: 'filter', filters });
  };
  const openWizard = () => {
    setWizardOpen(true);
  };
  const bounds = monthBounds(activeFiscalYear);

  return (
    <div className="pay-page">
      <PageHeader
        eyebrow="Pagamenti"
        title="Dipendenti"
        description="Pagamenti a dipendenti: cash o IBAN, singoli, multipli e buste paga. Sotto trovi solo i pagamenti effettuati."
        actions={
          <>
            {activeFiscalYear !== null && (
              <Badge variant="neutral">Esercizio {activeFiscalYear.label}</Badge>
            )}
            <Button disabled={companyId === ''} onClick={openWizard}>
              <Plus size={16} aria-hidden="true" />
              Fai pagamento
            </Button>
          </>
        }
      />
      {message !== null && (
        <div className="pay-banner" role="status">
          {message}
        </div>
      )}
      {companyId === '' && !ledger.waiting ? (
        <NoCompanyState description="Seleziona una società per vedere i pagamenti." />
      ) : (
        <>
          <Card className="pay-card">
            <div className="pay-card__head">
              <div>
                <h2 className="pay-card__title">Fai pagamento</h2>
                <p className="pay-muted">
                  Scegli come pagare: singolo cash o IBAN, multiplo manuale IBAN, busta paga mensile
                  o busta paga manuale cash/IBAN.
                </p>
              </div>
              <RefreshButton loading={ledger.loading} onClick={reloadAll} />
            </div>
            <div className="pay-tiles">
              {[
                ['Singolo', 'Cash o IBAN'],
                ['Multiplo manuale', 'Più dipendenti, IBAN'],
                ['Busta paga mensile', 'Multiplo, dal profilo'],
                ['Busta paga manuale', 'Cash o IBAN'],
              ].map(([title, text]) => (
                <div key={title} className="pay-tile">
                  <span className="pay-tile__title">{title}</span>
                  <span className="pay-muted">{text}</span>
                </div>
              ))}
            </div>
            <div className="pay-card__foot">
              <Button onClick={openWizard}>Fai pagamento</Button>
              <span className="pay-muted">
                I bonifici IBAN restano in attesa di approvazione nell’app Revolut.
              </span>
            </div>
          </Card>

          <section className="pay-section" aria-labelledby="pay-ledger-title">
            <div className="pay-section__head">
              <div>
                <h2 id="pay-ledger-title" className="pay-card__title">
                  Pagamenti effettuati
                </h2>
                <p className="pay-muted">
                  Solo pagamenti già eseguiti nel periodo selezionato, dal più recente.
                </p>
              </div>
              <div className="pay-chips">
                <span className="pay-chip pay-chip--success">
                  Totale {formatMoney(ledger.data?.totalCents ?? 0)}
                </span>
                <span className="pay-chip">{paymentCountText(total ?? 0)}</span>
              </div>
            </div>
            <Card className="pay-filters">
              <Field label="Mese di competenza">
                <TextInput
                  type="month"
                  value={view.period}
                  onChange={(event) => {
                    setFilter({ period: event.target.value });
                  }}
                />
              </Field>
              <Field label="Tipo">
                <Select
                  value={view.type}
                  onChange={(event) => {
                    setFilter({ type: event.target.value });
                  }}
                >
                  <option value="">Tutti i tipi</option>
                  {PAYMENT_TYPES.map((type) => (
                    <option key={type} value={type}>
                      {paymentTypeLabel(type)}
                    </option>
                  ))}
                </Select>
              </Field>
              <Field label="Dipendente">
                <Select
                  value={view.employeeId}
                  onChange={(event) => {
                    setFilter({ employeeId: event.target.value });
                  }}
                >
                  <option value="">Tutti i dipendenti</option>
                  {choices.map((employee) => (
                    <option key={employee.id} value={employee.id}>
                      {employee.label}
                    </option>
                  ))}
                </Select>
              </Field>
              <Field label="Cerca">
                <TextInput
                  type="search"
                  placeholder="Nome, codice, riferimento…"
                  value={view.search}
                  onChange={(event) => {
                    setFilter({ search: event.target.value });
                  }}
                />
              </Field>
              <Button
                variant="secondary"
                className="pay-filters__clear"
                onClick={() => {
                  changeView({ kind: 'clearFilters' });
                }}
              >
                Azzera filtri
              </Button>
            </Card>
            <ResourceStates
              resource={ledger}
              errorTitle="Impossibile caricare i pagamenti"
              skeleton={
                <div className="pay-skeleton">
                  {[0, 1, 2, 3, 4, 5].map((row) => (
                    <Skeleton key={row} height={40} radius={8} />
                  ))}
                </div>
              }
              isEmpty={(page) => page.items.length === 0}
              empty={
                <EmptyState
                  title="Nessun pagamento effettuato"
                  description="I pagamenti eseguiti compariranno qui."
                />
              }
            >
              {(page) => (
                <DataTable
                  rows={page.items}
                  columns={columns}
                  getRowId={entryKey}
                  renderMobileCard={mobileCard}
                  showSearch={false}
                  enableSelection={false}
                  totalCount={page.total}
                  label="Pagamenti effettuati"
                  onRowClick={setDetail}
                />
              )}
            </ResourceStates>
            <nav className="pay-pager" aria-label="Pagine">
              <span>{rangeText(view.page, view.pageSize, total ?? 0)}</span>
              <label className="pay-pager__size">
                Righe per pagina
                <Select
                  value={String(view.pageSize)}
                  onChange={(event) => {
                    changeView({ kind: 'pageSize', pageSize: Number(event.target.value) });
                  }}
                >
                  {PAGE_SIZES.map((size) => (
                    <option key={size} value={size}>
                      {size}
                    </option>
                  ))}
                </Select>
              </label>
              <Button
                variant="secondary"
                size="sm"
                disabled={view.page <= 1}
                onClick={() => {
                  changeView({ kind: 'page', page: view.page - 1 });
                }}
              >
                Precedente
              </Button>
              <span>
                Pagina {view.page} di {pages}
              </span>
              <Button
                variant="secondary"
                size="sm"
                disabled={view.page >= pages}
                onClick={() => {
                  changeView({ kind: 'page', page: view.page + 1 });
                }}
              >
                Successiva
              </Button>
            </nav>
          </section>
        </>
      )}
      {wizardOpen && (
        <StaffPaymentDialog
          companyId={companyId}
          employees={choices}
          defaultMonth={defaultMonth(todayIsoDate(), activeFiscalYear)}
          bounds={bounds}
          fiscalYearLabel={activeFiscalYear?.label ?? null}
          onClose={() => {
            setWizardOpen(false);
          }}
          onPaid={(notes) => {
            setMessage(notes);
            reloadAll();
          }}
          onStale={reloadAll}
        />
      )}
      {detail !== null && (
        <PaymentDetailDialog
          companyId={companyId}
          entry={detail}
          onClose={() => {
            setDetail(null);
          }}
        />
      )}
    </div>
  );
}

/** The ledger's columns; `openDetail` must be stable so that rows are not drawn again. */
function ledgerColumns(
  openDetail: (entry: LedgerEntry) => void,
): readonly DataTableColumn<LedgerEntry>[] {
  return [
    {
      id: 'paidAt',
      header: 'Data pagamento',
      accessor: 'paidAt',
      cell: (entry) => formatDate(entry.paidAt),
    },
    {
      id: 'employee',
      header: 'Dipendente',
      accessor: 'employeeName',
      cell: (entry) => (
        <div className="pay-who">
          <span>{entry.employeeName}</span>
          <span className="pay-muted">{entry.employeeCode}</span>
        </div>
      ),
    },
    {
      id: 'type',
      header: 'Tipo',
      accessor: (entry) => paymentTypeLabel(entry.paymentType),
      cell: (entry) => <Badge variant="neutral">{paymentTypeLabel(entry.paymentType)}</Badge>,
    },
    {
      id: 'method',
      header: 'Metodo',
      accessor: 'paymentMethod',
      cell: (entry) => <MethodBadge method={entry.paymentMethod} />,
    },
    {
      id: 'period',
      header: 'Competenza',
      accessor: (entry) => entry.period ?? '',
      cell: (entry) => (entry.period ? monthLabel(entry.period) : '—'),
    },
    {
      id: 'amount',
      header: 'Importo',
      accessor: 'amountCents',
      align: 'end',
      numeric: true,
      cell: (entry) => formatMoney(entry.amountCents),
    },
    {
      id: 'reference',
      header: 'Riferimento',
      accessor: (entry) => entry.reference ?? '',
      cell: (entry) =>
        entry.reference ? (
          <span className="pay-truncate" title={entry.reference}>
            {entry.reference}
          </span>
        ) : (
          '—'
        ),
    },
    {
      id: 'batch',
      header: 'Lotto',
      accessor: (entry) => entry.batchId ?? '',
      cell: (entry) =>
        entry.batchId ? <span className="pay-mono">{shortBatchId(entry.batchId)}</span> : '—',
    },
    {
      id: 'actions',
      header: '',
      enableHiding: false,
      cell: (entry) => (
        <Button
          variant="ghost"
          size="sm"
          aria-label={`Dettaglio pagamento ${entry.employeeName}`}
          onClick={(event) => {
            event.stopPropagation();
            openDetail(entry);
          }}
        >
          Dettaglio
        </Button>
      ),
    },
  ];
}

function mobileCard(entry: LedgerEntry) {
  return (
    <div className="pay-mobile">
      <div className="pay-mobile__top">
        <span className="pay-mobile__name">{entry.employeeName}</span>
        <MethodBadge method={entry.paymentMethod} />
      </div>
      <span className="pay-muted">
        {entry.employeeCode} · {paymentTypeLabel(entry.paymentType)}
      </span>
      <div className="pay-mobile__top">
        <span>{formatDate(entry.paidAt)}</span>
        <span className="pay-mono">{formatMoney(entry.amountCents)}</span>
      </div>
      {entry.reference && <span className="pay-muted">{entry.reference}</span>}
    </div>
  );
}
