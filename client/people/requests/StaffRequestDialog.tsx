import { Check, RefreshCw, Send, X } from 'lucide-react';
import { useState, type SyntheticEvent } from 'react';
import { failureText } from '../../core/api';
import type { ResourceLoaderResult } from '../../core/data';
import { formatDateTime, formatMoney } from '../../core/format';
import { Badge, Button, Field, Modal, Skeleton, TextArea, TextInput, cx } from '../../ui/kit';
import { StaffService } from '../staff';
import {
  detailStatusView,
  overtimeText,
  periodText,
  requestTypeLabel,
  reviewBody,
  senderLabel,
} from './requests';
import type { StaffRequest, StaffRequestDetail, StaffRequestMessage } from './types';

export interface StaffRequestDialogProps {
  companyId: string;
  /** The open request's detail, loaded (and reloaded live) by the page. */
  detail: ResourceLoaderResult<StaffRequestDetail>;
  /** After a review or a message: the page reloads the detail and the list. */
  onChanged: () => void;
  onClose: () => void;
}

/** One request: its facts, the reply note with "Approva"/"Rifiuta" while pending, and the chat. */
export function StaffRequestDialog({
  companyId,
  detail,
  onChanged,
  onClose,
}: StaffRequestDialogProps) {
  const [note, setNote] = useState('');
  const [message, setMessage] = useState('');
  // Review and sending share one busy flag: while either runs, neither can start.
  const [busy, setBusy] = useState(false);
  const [reviewError, setReviewError] = useState<string | null>(null);
  const [messageError, setMessageError] = useState<string | null>(null);

  const request = detail.data?.request ?? null;
  const pending = request?.status === 'pending';

  const review = (status: 'approved' | 'rejected') => {
    if (request === null) return;
    setBusy(true);
    setReviewError(null);
    StaffService.review(companyId, request.id, reviewBody(status, note)).then(
      () => {
        setBusy(false);
        setNote('');
        onChanged();
      },
      (failure: unknown) => {
        setBusy(false);
        setReviewError(failureText(failure, 'Operazione non riuscita.'));
      },
    );
  };

  const send = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (request === null) return;
    setBusy(true);
    setMessageError(null);
    StaffService.message(companyId, request.id, message.trim()).then(
      () => {
        setBusy(false);
        setMessage('');
        onChanged();
      },
      (failure: unknown) => {
        setBusy(false);
        setMessageError(failureText(failure, 'Messaggio non inviato.'));
      },
    );
  };

  const footer =
    request === null ? undefined : pending ? (
      <>
        <Button
          variant="secondary"
          disabled={busy}
          onClick={() => {
            review('rejected');
          }}
        >
          <X size={16} aria-hidden="true" />
          Rifiuta
        </Button>
        <Button
          disabled={busy}
          onClick={() => {
            review('approved');
          }}
        >
          <Check size={16} aria-hidden="true" />
          Approva
        </Button>
      </>
    ) : (
      <Button variant="secondary" disabled={detail.loading} onClick={detail.reload}>
        <RefreshCw
          size={16}
          aria-hidden="true"
          className={detail.loading ? 'ui-spin' : undefined}
        />
        Aggiorna chat
      </Button>
    );

  return (
    <Modal
      open
      onClose={onClose}
      className="request-dialog"
      title={
        request === null
          ? 'Richiesta'
          : `${requestTypeLabel(request.requestType)} · ${request.employeeName}`
      }
      description={
        request === null
          ? undefined
          : `${request.employeeCode} · ${formatDateTime(request.createdAt)}`
      }
      footer={footer}
    >
      {request === null ? (
        detail.error !== null && !detail.loading ? (
          <p className="request-dialog__unavailable">Richiesta non disponibile.</p>
        ) : (
          <div className="request-dialog__skeleton" aria-busy="true">
            <Skeleton height={72} radius={8} />
            <Skeleton height={120} radius={8} />
          </div>
        )
      ) : (
        <div className="request-dialog__content">
          <RequestFacts request={request} />
          {pending ? (
            <Field label="Nota di risposta" hint="Viene salvata e inviata anche in chat.">
              <TextArea
                rows={2}
                value={note}
                disabled={busy}
                placeholder="Es. approvata dal 10 al 14, copertura turni ok"
                onChange={(event) => {
                  setNote(event.target.value);
                }}
              />
            </Field>
          ) : (
            request.reviewNote !== null && (
              <div className="request-dialog__outcome">
                <p className="request-dialog__label">
                  Esito
                  {request.reviewedByName !== null && ` · ${request.reviewedByName}`}
                  {request.reviewedAt !== null &&
                    formatDateTime(request.reviewedAt) !== '' &&
                    ` · ${formatDateTime(request.reviewedAt)}`}
                </p>
                <p className="request-dialog__text">{request.reviewNote}</p>
              </div>
            )
          )}
          {reviewError !== null && (
            <p role="alert" className="request-dialog__error">
              {reviewError}
            </p>
          )}
          <Chat messages={detail.data?.messages ?? []} />
          <form className="request-dialog__compose" onSubmit={send}>
            <TextInput
              aria-label="Messaggio"
              placeholder="Rispondi al dipendente…"
              value={message}
              disabled={busy}
              onChange={(event) => {
                setMessage(event.target.value);
              }}
            />
            <Button type="submit" disabled={busy}>
              <Send size={16} aria-hidden="true" />
              Invia
            </Button>
          </form>
          {messageError !== null && (
            <p role="alert" className="request-dialog__error">
              {messageError}
            </p>
          )}
        </div>
      )}
    </Modal>
  );
}

function RequestFacts({ request }: { request: StaffRequest }) {
  const status = detailStatusView(request.status);
  const overtime = overtimeText(request.overtimeMinutes);
  return (
    <div className="request-dialog__facts">
      <div className="request-dialog__badges">
        <Badge variant={status.variant}>{status.label}</Badge>
        {request.startDate !== null && (
          <span className="request-dialog__fact">
            {periodText(request.startDate, request.endDate)}
          </span>
        )}
        {request.amountCents !== null && request.amountCents !== 0 && (
          <span className="request-dialog__fact numeric">{formatMoney(request.amountCents)}</span>
        )}
        {overtime !== null && <span className="request-dialog__fact numeric">{overtime}</span>}
      </div>
      <p className="request-dialog__label">Motivo</p>
      <p className="request-dialog__text">{request.reason}</p>
    </div>
  );
}

function Chat({ messages }: { messages: readonly StaffRequestMessage[] }) {
  return (
    <section className="request-chat" aria-label="Chat">
      <p className="request-dialog__label">Chat</p>
      {messages.length === 0 ? (
        <p className="ui-muted">Nessun messaggio.</p>
      ) : (
        <ol className="request-chat__messages">
          {messages.map((message) => {
            const company = message.senderRole === 'admin';
            const at = formatDateTime(message.createdAt);
            return (
              <li
                key={message.id}
                className={cx('request-chat__bubble', company && 'request-chat__bubble--company')}
              >
                <p className="request-chat__meta">
                  {senderLabel(message)}
                  {at !== '' && ` · ${at}`}
                </p>
                <p className="request-chat__body">{message.body}</p>
              </li>
            );
          })}
        </ol>
      )}
    </section>
  );
}
