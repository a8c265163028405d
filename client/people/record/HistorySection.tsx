import { memo, useId, useMemo, useState } from 'react';
import { formatDate, formatMoney } from '../../core/format';
import { Badge, Button, Select, Skeleton } from '../../ui/kit';
import {
  batchStatusView,
  DEFAULT_PAGE_SIZE,
  extraKindLabel,
  historyRows,
  pageCount,
  PAGE_SIZES,
  paymentTypeLabel,
  rangeText,
  type HistoryRow,
  type PaymentHistory,
} from './history';
import { RecordSection } from './RecordSections';
import { competenceMonth } from './recordText';

interface HistorySectionProps {
  history: PaymentHistory | null;
  waiting: boolean;
  error: string | null;
}

function StatusBadge({ status }: { status: string }) {
  const view = batchStatusView(status);
  return <Badge variant={view.variant}>{view.label}</Badge>;
}

function HistoryLine({ row }: { row: HistoryRow }) {
  if (row.kind === 'payroll') {
    const { entry } = row;
    const batch = entry.batchStatus ? ` · Lotto ${batchStatusView(entry.batchStatus).label}` : '';
    return (
      <tr>
        <td>
          <span>
            {paymentTypeLabel(entry.paymentType)}
            {entry.reference ? ` · ${entry.reference}` : ''}
          </span>
          <span className="ui-muted record-rows__below">
            {`Competenza ${competenceMonth(entry.period)}${batch}`}
          </span>
        </td>
        <td className="record-history__amount">{formatMoney(entry.netCents)}</td>
        <td>
          <StatusBadge status={entry.paymentStatus ?? entry.status} />
        </td>
      </tr>
    );
  }
  const { entry } = row;
  return (
    <tr>
      <td>
        <span>
          {extraKindLabel(entry.kind)}
          {entry.note ? ` · ${entry.note}` : ''}
        </span>
        <span className="ui-muted record-rows__below">
          {formatDate(entry.itemDate) || entry.itemDate}
        </span>
      </td>
      <td className="record-history__amount">{formatMoney(entry.amountCents)}</td>
      <td>
        <StatusBadge status={entry.status} />
      </td>
    </tr>
  );
}

/** The payment history: totals, the rows a page at a time, and the pager. */
export const HistorySection = memo(function HistorySection({
  history,
  waiting,
  error,
}: HistorySectionProps) {
  const sizeId = useId();
  const [size, setSize] = useState(DEFAULT_PAGE_SIZE);
  const [page, setPage] = useState(1);
  const rows = useMemo(() => historyRows(history), [history]);
  const pages = pageCount(rows.length, size);
  // Fewer rows than before: the page falls back to the last one there is.
  if (page > pages) setPage(pages);
  const shownPage = Math.min(page, pages);
  const shown = rows.slice((shownPage - 1) * size, shownPage * size);

  let body;
  if (history === null && waiting) body = <Skeleton height={120} />;
  else if (history === null && error !== null) body = <p className="record-danger">{error}</p>;
  else if (rows.length === 0) body = <p className="ui-muted">Nessun pagamento registrato.</p>;
  else
    body = (
      <>
        {error !== null && <p className="record-danger">{error}</p>}
        <table className="record-history">
          <thead>
            <tr>
              <th scope="col">Voce</th>
              <th scope="col">Importo</th>
              <th scope="col">Stato</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((row, index) => (
              <HistoryLine
                key={`${row.kind}-${String((shownPage - 1) * size + index)}`}
                row={row}
              />
            ))}
          </tbody>
        </table>
      </>
    );

  const totals = history?.totals;
  return (
    <RecordSection
      full
      title="Storico pagamenti"
      subtitle="Stipendi, anticipi, rimborsi e compensi registrati per questo dipendente."
      aside={
        totals && (
          <div className="record-chips">
            <span className="record-chip record-chip--success">{`Pagato ${formatMoney(totals.paidCents)}`}</span>
            {totals.pendingCents > 0 && (
              <span className="record-chip record-chip--warning">{`In attesa ${formatMoney(totals.pendingCents)}`}</span>
            )}
          </div>
        )
      }
    >
      {body}
      {history !== null && (
        <div className="record-pager">
          <span aria-live="polite">{rangeText(shownPage, size, rows.length)}</span>
          <label htmlFor={sizeId} className="ui-muted">
            Righe per pagina
          </label>
          <Select
            id={sizeId}
            className="record-pager__size"
            aria-label="Righe per pagina"
            value={String(size)}
            onChange={(event) => {
              setSize(Number(event.target.value));
              setPage(1);
            }}
          >
            {PAGE_SIZES.map((option) => (
              <option key={option} value={String(option)}>
                {option}
              </option>
            ))}
          </Select>
          <Button
            variant="secondary"
            size="sm"
            aria-label="Pagina precedente"
            disabled={shownPage <= 1}
            onClick={() => {
              setPage(shownPage - 1);
            }}
          >
            Precedente
          </Button>
          <span>{`Pagina ${String(shownPage)} di ${String(pages)}`}</span>
          <Button
            variant="secondary"
            size="sm"
            aria-label="Pagina successiva"
            disabled={shownPage >= pages}
            onClick={() => {
              setPage(shownPage + 1);
            }}
          >
            Successiva
          </Button>
        </div>
      )}
    </RecordSection>
  );
});
