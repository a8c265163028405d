import { Banknote, Landmark } from 'lucide-react';
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { apiClient, apiPath } from '../../core/api';
import { useResourceLoader } from '../../core/data';
import { formatDate, formatDateTime, formatMoney } from '../../core/format';
import { Badge, Button, cx, Modal, Skeleton } from '../../ui/kit';
import {
  BatchStatusBadge,
  batchStatusView,
  ledgerDetailAnswer,
  monthLabel,
  paymentPaths,
  paymentTypeLabel,
  type LedgerEntry,
} from '../shared';
import { channelText, originLabel } from './detail';

interface PaymentDetailDialogProps {
  companyId: string;
  entry: LedgerEntry;
  onClose: () => void;
}

function Pair({ label, value, mono = false }: { label: string; value: ReactNode; mono?: boolean }) {
  const blank = value === null || value === undefined || value === '';
  return (
    <div className="pay-pair">
      <dt>{label}</dt>
      <dd className={cx(mono && !blank && 'pay-mono')}>{blank ? '—' : value}</dd>
    </div>
  );
}

const loadDetail = async (path: string) => ledgerDetailAnswer(await apiClient.get(path));

const statusText = (status: string | null) => (status ? batchStatusView(status).label : null);

/** The full record of one executed payment, with its batch and bank tracking. */
export function PaymentDetailDialog({ companyId, entry, onClose }: PaymentDetailDialogProps) {
  const navigate = useNavigate();
  const detail = useResourceLoader(
    paymentPaths.ledgerEntry(companyId, entry.source, entry.id),
    loadDetail,
  );
  const data = detail.data;
  const cash = (data?.paymentMethod ?? entry.paymentMethod) === 'cash';
  let body: ReactNode;
  if (data === null && detail.error !== null) {
    body = <div className="pay-error-box">{detail.error}</div>;
  } else if (data === null) {
    body = (
      <>
        <Skeleton height={72} radius={12} />
        <Skeleton height={180} radius={12} />
      </>
    );
  } else {
    body = (
      <div className="pay-detail">
        <div className="pay-detail__band">
          <span className={cx('pay-detail__icon', cash ? 'is-cash' : 'is-bank')} aria-hidden="true">
            {cash ? <Banknote size={20} /> : <Landmark size={20} />}
          </span>
          <div>
            <p className="pay-muted">Importo pagato</p>
            <p className="pay-detail__amount">{formatMoney(data.amountCents)}</p>
          </div>
          <Badge variant={cash ? 'warning' : 'info'}>{cash ? 'Cash' : 'IBAN'}</Badge>
          <Badge variant="success">Pagato</Badge>
        </div>
        <dl className="pay-grid">
          <Pair label="Dipendente" value={data.employeeName} />
          <Pair label="Codice dipendente" value={data.employeeCode} mono />
          <Pair label="Data pagamento" value={formatDate(data.paidAt)} />
          <Pair label="Registrato il" value={formatDateTime(data.createdAt)} />
          <Pair label="Competenza" value={data.period === null ? null : monthLabel(data.period)} />
          <Pair label="Tipo pagamento" value={paymentTypeLabel(data.paymentType)} />
          <Pair label="Origine" value={originLabel(data)} />
          <Pair label="Riferimento" value={data.reference?.trim()} />
          <Pair label="Email" value={data.employeeEmail?.trim()} />
          <Pair label="Telefono" value={data.employeePhone?.trim()} />
          {data.ibanMasked?.trim() && <Pair label="IBAN" value={data.ibanMasked} mono />}
          <Pair label="ID pagamento" value={data.id} mono />
        </dl>
        <h3 className="pay-heading">Lotto e tracciamento</h3>
        <dl className="pay-grid">
          <Pair label="Lotto" value={data.batchId} mono />
          <Pair label="Canale" value={channelText(data)} />
          <Pair label="Stato lotto" value={statusText(data.batchStatus)} />
          <Pair label="Stato pagamento bancario" value={statusText(data.paymentItemStatus)} />
          <Pair label="Riferimento banca" value={data.paymentReference?.trim()} mono />
          <Pair label="ID transazione Revolut" value={data.providerTransactionId?.trim()} mono />
          <Pair label="Data completamento lotto" value={formatDateTime(data.batchPaidAt)} />
          <Pair label="Stato corsa stipendi" value={statusText(data.runStatus)} />
          <Pair label="Note lotto" value={data.batchNotes?.trim()} />
        </dl>
        {data.batchStatus && (
          <div className="pay-detail__status">
            <BatchStatusBadge status={data.batchStatus} />
            <span>
              {cash
                ? 'Pagamento cash registrato immediatamente.'
                : 'Il pagamento è stato confermato dal flusso bancario.'}
            </span>
          </div>
        )}
      </div>
    );
  }
  return (
    <Modal
      open
      onClose={onClose}
      title="Dettaglio pagamento"
      description={`${paymentTypeLabel(entry.paymentType)} · ${entry.employeeName}`}
      className="ui-dialog ui-dialog--wide"
      footer={
        <>
          <Button variant="secondary" onClick={onClose}>
            Chiudi
          </Button>
          {data !== null && (
            <Button
              onClick={() => {
                onClose();
                void navigate(apiPath`/staff/${data.employeeId}`);
              }}
            >
              Apri dipendente
            </Button>
          )}
        </>
      }
    >
      {body}
    </Modal>
  );
}
