import { Banknote, Plus, Trash2 } from 'lucide-react';
import { memo, useCallback, useRef, useState, type ReactNode } from 'react';
import { apiClient, isApiError, saveFailureText, withQuery } from '../../core/api';
import { useResourceLoader } from '../../core/data';
import { formatMoney } from '../../core/format';
import {
  Badge,
  Button,
  cx,
  Field,
  InlineAlert,
  Modal,
  Select,
  Skeleton,
  TextInput,
  useWindowedList,
  WHOLE_LIST_LIMIT,
} from '../../ui/kit';
import {
  PAYMENT_TYPES,
  paymentPaths,
  PaymentsService,
  paymentTypeWizardLabel,
  payrollPreviewAnswer,
  type PaymentMethod,
  type PaymentType,
  type PayrollPreviewEntry,
} from '../shared';
import { printCashReceipt, type CashReceipt } from './CashReceiptPrintout';
import { EmployeePaymentPanel } from './EmployeePaymentPanel';
import type { EmployeeChoice } from './employeeChoices';
import {
  MonthlySelectionsStore,
  useMonthlySelection,
  useMonthlySummary,
} from './monthlySelections';
import {
  buildPayments,
  emptyPayment,
  freshWizardForm,
  kindTitle,
  needsSecondApprover,
  paymentsError,
  requestTitle,
  splitPayments,
  toggleAll,
  WIZARD_KINDS,
  type PaymentForm,
  type WizardForm,
  type WizardKind,
} from './wizard';

export const BANK_FAILED_MESSAGE =
  'Il pagamento IBAN non è riuscito. Controlla il lotto e riprova.';
export const CASH_ONLY_MESSAGE =
  'Il cash è stato registrato; il bonifico IBAN invece non è riuscito.';
const FORM_ID = 'payment-wizard-form';
/** An entry of the monthly list (two lines and its divider), before it is measured. */
const ENTRY_HEIGHT = 61;
const NO_PREVIEW: PayrollPreviewEntry[] = [];
const loadPreview = async (path: string) => payrollPreviewAnswer(await apiClient.get(path));

export interface StaffPaymentDialogProps {
  companyId: string;
  /** Active employees, as the pickers list them. */
  employees: readonly EmployeeChoice[];
  defaultMonth: string;
  bounds: { min: string; max: string } | null;
  fiscalYearLabel: string | null;
  onClose: () => void;
  /** The notes of what was paid: the page shows them and reloads. */
  onPaid: (notes: string) => void;
  /** The server refused a repeated request: the page reloads what it shows. */
  onStale: () => void;
}

/** A key that makes a payment request once, however often it is sent. */
function newKey(): string {
  return crypto.randomUUID();
}

interface Keys {
  cash: string;
  bank: string;
}
const newKeys = (): Keys => ({ cash: newKey(), bank: newKey() });

/**
 * "Fai pagamento": choose one of four kinds, fill in its form and pay, cash first and
 * then by transfer. Mount it afresh for every opening.
 */
export function StaffPaymentDialog({
  companyId,
  employees,
  defaultMonth,
  bounds,
  fiscalYearLabel,
  onClose,
  onPaid,
  onStale,
}: StaffPaymentDialogProps) {
  const [kind, setKind] = useState<WizardKind | null>(null);
  // Everything typed, except the monthly entries: those are in `monthly`, where a
  // keystroke in one amount changes that entry and the summary only (`form.monthly`
  // stays empty until a payment is built).
  const [form, setForm] = useState<WizardForm>(() => freshWizardForm(defaultMonth));
  const [monthly] = useState(() => new MonthlySelectionsStore());
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [receipt, setReceipt] = useState<CashReceipt | null>(null);
  // Made when the wizard opens, kept through failures and edits, replaced after success.
  const keys = useRef<Keys | null>(null);
  keys.current ??= newKeys();

  const previewPath =
    kind === 'monthly' && form.month !== ''
      ? withQuery(paymentPaths.payrollPreview(companyId), { period: form.month })
      : null;
  const preview = useResourceLoader(previewPath, loadPreview);
  const previewEntries = preview.data ?? NO_PREVIEW;
  // Every preview that arrives seeds the employees who have no entry yet, before the
  // list renders with it.
  monthly.showPreview(previewEntries);

  const change = useCallback((update: (current: WizardForm) => WizardForm) => {
    setForm(update);
  }, []);

  const choose = (next: WizardKind) => {
    setKind(next);
    setError(null);
  };
  const back = () => {
    setKind(null);
    setError(null);
    setReceipt(null);
  };

  const submit = async () => {
    if (kind === null || busy) return;
    const payments = buildPayments(
      kind,
      { ...form, monthly: monthly.selections() },
      previewEntries,
    );
    const invalid = paymentsError(payments);
    if (invalid !== null) {
      setError(invalid);
      return;
    }
    const { cash, bank } = splitPayments(payments);
    const current = keys.current ?? newKeys();
    setBusy(true);
    setError(null);
    setReceipt(null);
    const title = requestTitle(kind, form.month);
    const notes: string[] = [];
    let cashReceipt: CashReceipt | null = null;
    try {
      if (cash.length > 0) {
        const answer = await PaymentsService.employeeCashPayments(companyId, {
          period: form.month,
          title,
          idempotencyKey: current.cash,
          items: cash,
        });
        const note = `${String(cash.length)} pagamenti cash registrati (${formatMoney(answer.totalCents)}).`;
        notes.push(note);
        if (answer.receipt !== null) {
          cashReceipt = { lines: answer.receipt, totalCents: answer.totalCents, message: '' };
        }
      }
      if (bank.length > 0) {
        const answer = await PaymentsService.employeeBankPayments(companyId, {
          period: form.month,
          title,
          secondApproverEmail: form.secondApprover,
          idempotencyKey: current.bank,
          items: bank,
        });
        notes.push(
          answer.message ??
            `${String(bank.length)} pagamenti IBAN inviati per l'approvazione Revolut (${formatMoney(answer.totalCents)}).`,
        );
      }
    } catch (failure) {
      setBusy(false);
      if (notes.length > 0) onPaid(notes.join(' '));
      setError(saveFailureText(failure, BANK_FAILED_MESSAGE));
      if (isApiError(failure) && failure.status === 409) {
        // The key was used before with other data: show what exists now and start afresh.
        keys.current = newKeys();
        onStale();
        preview.reload();
      }
      // Otherwise the keys stay: sending the same payments again replays what the server
      // already recorded (cash included) instead of paying twice.
      if (cashReceipt !== null) setReceipt({ ...cashReceipt, message: CASH_ONLY_MESSAGE });
      return;
    }
    keys.current = newKeys();
    setBusy(false);
    const joined = notes.join(' ');
    onPaid(joined);
    if (cashReceipt !== null) setReceipt({ ...cashReceipt, message: joined });
    else onClose();
  };

  if (receipt !== null) {
    return <ReceiptView receipt={receipt} month={form.month} error={error} onClose={onClose} />;
  }

  if (kind === null) {
    return (
      // Each step is a dialog of its own (its key), so that the focus moves into it.
      <Modal
        key="kinds"
        open
        onClose={onClose}
        title="Fai pagamento"
        description="Scegli il tipo di pagamento che vuoi eseguire."
        className="ui-dialog ui-dialog--wide"
        footer={
          <Button variant="secondary" onClick={onClose}>
            Chiudi
          </Button>
        }
      >
        <div className="pay-kinds">
          {WIZARD_KINDS.map((entry) => (
            <button
              key={entry.kind}
              type="button"
              className="pay-kind"
              onClick={() => {
                choose(entry.kind);
              }}
            >
              <span className="pay-kind__title">{entry.title}</span>
              <span className="pay-kind__description">{entry.description}</span>
            </button>
          ))}
        </div>
      </Modal>
    );
  }

  const setPayment = (key: 'single' | 'payslip') => (update: Partial<PaymentForm>) => {
    change((current) => ({ ...current, [key]: { ...current[key], ...update } }));
  };
  const secondApprover = (
    <div className="ui-form__wide">
      <Field
        label="Secondo approvatore (solo se paghi anche te stesso)"
        hint="Email di un owner o admin diverso da te. Serve per i pagamenti IBAN che includono il tuo stipendio."
      >
        <TextInput
          type="email"
          placeholder="amministrazione@azienda.it"
          value={form.secondApprover}
          onChange={(event) => {
            const secondApprover = event.target.value;
            change((current) => ({ ...current, secondApprover }));
          }}
        />
      </Field>
    </div>
  );

  return (
    <Modal
      key={kind}
      open
      onClose={onClose}
      title={kindTitle(kind)}
      description="Inserisci i dati e conferma il pagamento."
      className="ui-dialog ui-dialog--wide"
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={back}>
            Indietro
          </Button>
          <Button type="submit" form={FORM_ID} disabled={busy}>
            {busy ? 'Esecuzione…' : 'Esegui pagamento'}
          </Button>
        </>
      }
    >
      <form
        id={FORM_ID}
        className="ui-form"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          void submit();
        }}
      >
        <Field
          label="Mese di competenza"
          hint={
            fiscalYearLabel !== null && bounds !== null
              ? `Esercizio ${fiscalYearLabel}: ${bounds.min} → ${bounds.max}`
              : undefined
          }
        >
          <TextInput
            type="month"
            min={bounds?.min}
            max={bounds?.max}
            value={form.month}
            onChange={(event) => {
              const month = event.target.value;
              change((current) => ({ ...current, month }));
              // A new month has its own preview: the selections start again from it.
              if (kind === 'monthly') monthly.replace({});
            }}
          />
        </Field>
        {kind === 'single' || kind === 'manual_payslip' ? (
          <Field label="Metodo">
            <Select
              value={form.method}
              onChange={(event) => {
                const method = event.target.value as PaymentMethod;
                change((current) => ({ ...current, method }));
              }}
            >
              <option value="bank">Bonifico IBAN</option>
              <option value="cash">Cash</option>
            </Select>
          </Field>
        ) : kind === 'manual_batch' ? (
          <p className="ui-form__wide pay-note">Questa modalità crea un unico bonifico IBAN.</p>
        ) : null}
        {kind === 'single' && (
          <EmployeePaymentPanel
            form={form.single}
            onChange={setPayment('single')}
            employees={employees}
            showType
          />
        )}
        {kind === 'manual_payslip' && (
          <EmployeePaymentPanel
            form={form.payslip}
            onChange={setPayment('payslip')}
            employees={employees}
            showType={false}
          />
        )}
        {kind === 'manual_batch' && (
          <BatchRows rows={form.rows} employees={employees} change={change} />
        )}
        {kind === 'monthly' && (
          <MonthlyList
            preview={previewEntries}
            loading={preview.loading && preview.data === null}
            loadError={preview.data === null ? preview.error : null}
            store={monthly}
          />
        )}
        {kind === 'monthly' ? (
          <MonthlySummaryLines store={monthly} secondApprover={secondApprover} />
        ) : (
          <>
            <TotalLine
              cents={buildPayments(kind, form, previewEntries).reduce(
                (sum, item) => sum + item.amountCents,
                0,
              )}
            />
            {needsSecondApprover(kind, form) && secondApprover}
          </>
        )}
        {error !== null && (
          <div className="ui-form__wide">
            <InlineAlert>{error}</InlineAlert>
          </div>
        )}
      </form>
    </Modal>
  );
}

type Change = (update: (current: WizardForm) => WizardForm) => void;

function TotalLine({ cents }: { cents: number }) {
  return <p className="ui-form__wide pay-total">Totale pagamento: {formatMoney(cents)}</p>;
}

/** The total of the monthly entries and, when one goes by IBAN, the second approver. */
function MonthlySummaryLines({
  store,
  secondApprover,
}: {
  store: MonthlySelectionsStore;
  secondApprover: ReactNode;
}) {
  const { totalCents, anyBank } = useMonthlySummary(store);
  return (
    <>
      <TotalLine cents={totalCents} />
      {anyBank && secondApprover}
    </>
  );
}

function BatchRows({
  rows,
  employees,
  change,
}: {
  rows: readonly PaymentForm[];
  employees: readonly EmployeeChoice[];
  change: Change;
}) {
  const setRow = (index: number, update: Partial<PaymentForm>) => {
    change((current) => ({
      ...current,
      rows: current.rows.map((row, at) => (at === index ? { ...row, ...update } : row)),
    }));
  };
  return (
    <div className="ui-form__wide pay-rows">
      <div className="pay-rows__head">
        <h3 className="pay-heading">Righe di pagamento</h3>
        <Button
          variant="secondary"
          size="sm"
          onClick={() => {
            change((current) => ({ ...current, rows: [...current.rows, emptyPayment()] }));
          }}
        >
          <Plus size={14} aria-hidden="true" />
          Aggiungi riga
        </Button>
      </div>
      {rows.map((row, index) => {
        const n = String(index + 1);
        return (
          // Rows have no identity of their own; their position is their name.
          <div key={index} className="pay-row">
            <Select
              aria-label={`Dipendente riga ${n}`}
              value={row.employeeId}
              onChange={(event) => {
                setRow(index, { employeeId: event.target.value });
              }}
            >
              <option value="">Dipendente…</option>
              {employees.map((employee) => (
                <option key={employee.id} value={employee.id}>
                  {employee.label}
                </option>
              ))}
            </Select>
            <Select
              aria-label={`Tipo riga ${n}`}
              value={row.paymentType}
              onChange={(event) => {
                setRow(index, { paymentType: event.target.value as PaymentType });
              }}
            >
              {PAYMENT_TYPES.map((type) => (
                <option key={type} value={type}>
                  {paymentTypeWizardLabel(type)}
                </option>
              ))}
            </Select>
            <TextInput
              aria-label={`Importo riga ${n}`}
              inputMode="decimal"
              placeholder="0,00"
              value={row.amount}
              onChange={(event) => {
                setRow(index, { amount: event.target.value });
              }}
            />
            <Button
              variant="ghost"
              size="icon"
              aria-label={`Rimuovi riga ${n}`}
              disabled={rows.length === 1}
              onClick={() => {
                change((current) => ({
                  ...current,
                  rows: current.rows.filter((_, at) => at !== index),
                }));
              }}
            >
              <Trash2 size={16} aria-hidden="true" />
            </Button>
            <TextInput
              className="pay-row__reference"
              aria-label={`Riferimento riga ${n}`}
              placeholder="Riferimento (opzionale)"
              value={row.reference}
              onChange={(event) => {
                setRow(index, { reference: event.target.value });
              }}
            />
          </div>
        );
      })}
    </div>
  );
}

function MonthlyList({
  preview,
  loading,
  loadError,
  store,
}: {
  preview: readonly PayrollPreviewEntry[];
  loading: boolean;
  loadError: string | null;
  store: MonthlySelectionsStore;
}) {
  const getItemKey = useCallback((index: number) => preview[index]?.employeeId ?? index, [preview]);
  // Long lists are drawn only around what is visible in their scrolling box.
  const { attachList, indexes, before, after, measure } = useWindowedList({
    count: preview.length,
    estimateSize: ENTRY_HEIGHT,
    getItemKey,
    whole: preview.length <= WHOLE_LIST_LIMIT,
  });
  let body: ReactNode;
  if (loading) body = <Skeleton height={160} radius={12} />;
  else if (loadError !== null) body = <p className="pay-error">{loadError}</p>;
  else if (preview.length === 0) body = <p className="pay-muted">Nessun dipendente attivo.</p>;
  else
    body = (
      // A windowed list fills its box: the box needs its full height before anything is drawn.
      <div className={cx('pay-monthly', preview.length > WHOLE_LIST_LIMIT && 'is-windowed')}>
        <ul
          ref={attachList}
          className="pay-monthly__list"
          style={{ paddingTop: before, paddingBottom: after }}
        >
          {indexes.map((index) => {
            const entry = preview[index];
            if (entry === undefined) return null;
            return (
              <MonthlyEntry
                key={entry.employeeId}
                index={index}
                measure={measure}
                entry={entry}
                store={store}
              />
            );
          })}
        </ul>
      </div>
    );
  return (
    <div className="ui-form__wide pay-rows">
      <MonthlyHead preview={preview} store={store} />
      {body}
    </div>
  );
}

function MonthlyHead({
  preview,
  store,
}: {
  preview: readonly PayrollPreviewEntry[];
  store: MonthlySelectionsStore;
}) {
  const { selected } = useMonthlySummary(store);
  const allSelected = selected === preview.length;
  return (
    <div className="pay-rows__head">
      <h3 className="pay-heading">Dipendenti ({selected} selezionati)</h3>
      <Button
        variant="secondary"
        size="sm"
        disabled={preview.length === 0}
        onClick={() => {
          store.replace(toggleAll(store.selections(), preview));
        }}
      >
        {allSelected && preview.length > 0 ? 'Deseleziona tutti' : 'Seleziona tutti'}
      </Button>
    </div>
  );
}

const MonthlyEntry = memo(function MonthlyEntry({
  index,
  measure,
  entry,
  store,
}: {
  index: number;
  measure: ((element: Element | null) => void) | undefined;
  entry: PayrollPreviewEntry;
  store: MonthlySelectionsStore;
}) {
  const selection = useMonthlySelection(store, entry.employeeId);
  const name = entry.employeeName;
  const method = selection?.method ?? (entry.ibanVerified ? 'bank' : 'cash');
  return (
    <li ref={measure} data-index={index} className="pay-monthly__entry">
      <input
        type="checkbox"
        className="ui-checkbox"
        aria-label={`Seleziona ${name}`}
        checked={selection?.selected ?? false}
        onChange={(event) => {
          store.update(entry, { selected: event.target.checked });
        }}
      />
      <div className="pay-monthly__who">
        <span className="pay-monthly__name">{name}</span>
        <span className="pay-muted">
          {entry.employeeCode}
          {entry.salaryAlreadyExists && ' · Busta paga già registrata nel mese'}
        </span>
        {!entry.ibanVerified && <Badge variant="warning">IBAN non verificato</Badge>}
      </div>
      <TextInput
        aria-label={`Importo ${name}`}
        inputMode="decimal"
        placeholder="0,00"
        value={selection?.amount ?? ''}
        onChange={(event) => {
          store.update(entry, { amount: event.target.value });
        }}
      />
      <Select
        aria-label={`Metodo ${name}`}
        value={method}
        onChange={(event) => {
          store.update(entry, { method: event.target.value as PaymentMethod });
        }}
      >
        <option value="bank">IBAN</option>
        <option value="cash">Cash</option>
      </Select>
    </li>
  );
});

function ReceiptView({
  receipt,
  month,
  error,
  onClose,
}: {
  receipt: CashReceipt;
  month: string;
  error: string | null;
  onClose: () => void;
}) {
  return (
    <Modal
      open
      onClose={onClose}
      title="Pagamento cash registrato"
      description={receipt.message || 'Il pagamento cash è stato registrato.'}
      className="ui-dialog ui-dialog--wide"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Chiudi
          </Button>
          <Button
            onClick={() => {
              printCashReceipt(month, receipt);
            }}
          >
            Stampa ricevuta
          </Button>
        </>
      }
    >
      <div className="pay-receipt">
        <div className="pay-success" role="status">
          <Banknote size={18} aria-hidden="true" />
          {receipt.message || 'Pagamento cash registrato correttamente.'}
        </div>
        {error !== null && <InlineAlert>{error}</InlineAlert>}
        <ul className="pay-receipt__lines">
          {receipt.lines.map((line, index) => (
            <li key={`${line.employeeId}:${String(index)}`} className="pay-receipt__line">
              <span className="pay-receipt__name">{line.employeeName}</span>
              <span className="pay-muted">
                {paymentTypeWizardLabel(line.paymentType)}
                {line.reference ? ` · ${line.reference}` : ''}
              </span>
              <span className="pay-receipt__amount">{formatMoney(line.amountCents)}</span>
            </li>
          ))}
        </ul>
        <div className="pay-receipt__total">
          <span>Totale cash</span>
          <span>{formatMoney(receipt.totalCents)}</span>
        </div>
      </div>
    </Modal>
  );
}
