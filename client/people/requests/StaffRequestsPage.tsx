import { CalendarDays, MessageSquare, MessagesSquare } from 'lucide-react';
import { memo, useCallback, useEffect, useMemo, useState } from 'react';
import { useSearchParams } from 'react-router';
import { apiClient } from '../../core/api';
import { useLiveRefresh, useResourceLoader, type RealtimeEvent } from '../../core/data';
import { formatMoney } from '../../core/format';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Badge,
  Card,
  EmptyState,
  NoCompanyState,
  PageHeader,
  RefreshButton,
  Select,
  Skeleton,
  useWindowedList,
  WHOLE_LIST_LIMIT,
} from '../../ui/kit';
import { staffPaths } from '../staff';
import { staffRequestDetailAnswer, staffRequestsAnswer } from './readers';
import {
  DEFAULT_STATUS_FILTER,
  isStatusFilter,
  listStatusView,
  newestFirst,
  overtimeText,
  periodText,
  requestsPath,
  requestTypeLabel,
  STATUS_FILTERS,
  type StatusFilter,
} from './requests';
import { StaffRequestDialog } from './StaffRequestDialog';
import type { StaffRequest } from './types';
import './requests.css';

/** New requests, reviews and chat messages: the list and the open request reload. */
const LIVE_KINDS = ['staff_request.changed', 'staff_request.message'] as const;
const NO_REQUESTS: StaffRequest[] = [];
const ROW_HEIGHT = 76;
const loadDetail = async (path: string) => staffRequestDetailAnswer(await apiClient.get(path));

/** `/staff-requests`: the requests employees sent from the staff app, answered with a note and a chat. */
export function StaffRequestsPage() {
  const { activeCompanyId } = useWorkspace();
  // A company switch starts the screen afresh: no request of the previous company lingers.
  return <StaffRequests key={activeCompanyId} companyId={activeCompanyId} />;
}

function StaffRequests({ companyId }: { companyId: string }) {
  const { activeFiscalYear } = useWorkspace();
  const [searchParams, setSearchParams] = useSearchParams();
  const [filter, setFilter] = useState<StatusFilter>(DEFAULT_STATUS_FILTER);
  // A link from a notification opens its request at once, even one the filter hides.
  const [selectedId, setSelectedId] = useState<string | null>(null);
  // The dialog's fields start empty each time a request is opened.
  const [openCount, setOpenCount] = useState(0);

  // The link is taken once per arrival, then every query parameter leaves the address.
  const linked = searchParams.get('request');
  const [takenLink, setTakenLink] = useState<string | null>(null);
  if (linked !== takenLink) {
    setTakenLink(linked);
    if (linked !== null && linked !== '') {
      setSelectedId(linked);
      setOpenCount((count) => count + 1);
    }
  }
  useEffect(() => {
    if (searchParams.toString() !== '') setSearchParams({}, { replace: true });
  }, [searchParams, setSearchParams]);

  const path = useCallback(
    (company: string) => requestsPath(company, filter, activeFiscalYear),
    [filter, activeFiscalYear],
  );
  // A year may hold thousands of requests: the newest are drawn while the rest arrives.
  const list = useCompanyResource(path, staffRequestsAnswer, {
    liveKinds: LIVE_KINDS,
    leadingRecords: true,
  });
  const rows = useMemo(() => newestFirst(list.data ?? NO_REQUESTS), [list.data]);

  const detailPath =
    companyId === '' || selectedId === null ? null : staffPaths.staffRequest(companyId, selectedId);
  const detail = useResourceLoader(detailPath, loadDetail);
  const { reload: reloadDetail } = detail;
  useLiveRefresh(LIVE_KINDS, (event: RealtimeEvent) => {
    if (selectedId !== null && (!event.companyId || event.companyId === companyId)) {
      reloadDetail();
    }
  });

  const { reload: reloadList } = list;
  const reloadBoth = useCallback(() => {
    reloadDetail();
    reloadList();
  }, [reloadDetail, reloadList]);

  const open = useCallback((request: StaffRequest) => {
    setSelectedId(request.id);
    setOpenCount((count) => count + 1);
  }, []);

  return (
    <>
      <PageHeader
        eyebrow="Staff"
        title="Richieste staff"
        description="Malattia, ferie, acconti e altre richieste con chat e approvazione."
        actions={
          <>
            {activeFiscalYear !== null && (
              <Badge variant="neutral">Esercizio {activeFiscalYear.label}</Badge>
            )}
            <Select
              aria-label="Stato richiesta"
              value={filter}
              onChange={(event) => {
                if (isStatusFilter(event.target.value)) setFilter(event.target.value);
              }}
            >
              {STATUS_FILTERS.map((option) => (
                <option key={option.value} value={option.value}>
                  {option.label}
                </option>
              ))}
            </Select>
            <RefreshButton loading={list.loading} onClick={reloadList} />
          </>
        }
      />
      {companyId === '' && !list.waiting ? (
        <NoCompanyState description="Seleziona una società per vedere le richieste dello staff." />
      ) : (
        <div className="requests-body">
          {list.error !== null && (
            <div role="alert" className="ui-alert">
              {list.error}{' '}
              <button type="button" className="requests-retry" onClick={reloadList}>
                Riprova
              </button>
            </div>
          )}
          {rows.length === 0 && list.loading ? (
            <Card className="requests-card" aria-busy="true">
              <Skeleton height={56} radius={8} />
              <Skeleton height={56} radius={8} />
            </Card>
          ) : rows.length === 0 ? (
            list.error === null && (
              <Card className="requests-card">
                <EmptyState
                  icon={<MessagesSquare size={22} />}
                  title="Nessuna richiesta"
                  description="Le richieste inviate dai dipendenti appariranno qui."
                />
              </Card>
            )
          ) : (
            <Card className="requests-card" aria-busy={list.partial === true || undefined}>
              <RequestRows rows={rows} onOpen={open} />
            </Card>
          )}
        </div>
      )}
      {selectedId !== null && companyId !== '' && (
        <StaffRequestDialog
          key={`${selectedId}:${String(openCount)}`}
          companyId={companyId}
          detail={detail}
          onChanged={reloadBoth}
          onClose={() => {
            setSelectedId(null);
          }}
        />
      )}
    </>
  );
}

const rowKey = (request: StaffRequest) => request.id;

function RequestRows({
  rows,
  onOpen,
}: {
  rows: readonly StaffRequest[];
  onOpen: (request: StaffRequest) => void;
}) {
  const whole = rows.length <= WHOLE_LIST_LIMIT;
  const { attachList, indexes, before, after, measure } = useWindowedList({
    count: rows.length,
    estimateSize: ROW_HEIGHT,
    getItemKey: (index) => {
      const row = rows[index];
      return row === undefined ? index : rowKey(row);
    },
    whole,
  });
  return (
    <ul
      ref={attachList}
      className="requests-list"
      aria-label="Richieste"
      style={whole ? undefined : { paddingTop: before, paddingBottom: after }}
    >
      {indexes.map((index) => {
        const request = rows[index];
        if (request === undefined) return null;
        return (
          <li key={request.id} data-index={index} ref={measure}>
            <RequestRow request={request} onOpen={onOpen} />
          </li>
        );
      })}
    </ul>
  );
}

/** One request of the list; drawn again only when its record changes. */
const RequestRow = memo(function RequestRow({
  request,
  onOpen,
}: {
  request: StaffRequest;
  onOpen: (request: StaffRequest) => void;
}) {
  const status = listStatusView(request.status);
  const overtime = overtimeText(request.overtimeMinutes);
  return (
    <button
      type="button"
      className="requests-row"
      onClick={() => {
        onOpen(request);
      }}
    >
      <span className="requests-row__main">
        <span className="requests-row__head">
          <span className="requests-row__name">{request.employeeName}</span>
          {request.employeeCode !== '' && <Badge variant="neutral">{request.employeeCode}</Badge>}
          <Badge variant="accent">{requestTypeLabel(request.requestType)}</Badge>
          <Badge variant={status.variant}>{status.label}</Badge>
        </span>
        <span className="requests-row__reason">{request.reason}</span>
      </span>
      <span className="requests-row__facts">
        <span className="requests-row__fact">
          <CalendarDays size={14} aria-hidden="true" />
          {periodText(request.startDate, request.endDate)}
        </span>
        {request.amountCents !== null && request.amountCents !== 0 && (
          <span className="requests-row__fact numeric">{formatMoney(request.amountCents)}</span>
        )}
        {overtime !== null && <span className="requests-row__fact numeric">{overtime}</span>}
        <span className="requests-row__fact" title="Messaggi">
          <MessageSquare size={14} aria-hidden="true" />
          <span className="numeric">{request.messageCount}</span>
        </span>
      </span>
    </button>
  );
});
