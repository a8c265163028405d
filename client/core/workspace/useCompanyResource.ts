import { useCallback, useEffect, useMemo } from 'react';
import { apiClient, withQuery } from '../api';
import {
  useLiveRefresh,
  useResourceLoader,
  type AnswerReader,
  type RealtimeEvent,
  type RealtimeKind,
  type ResourceLoaderResult,
} from '../data';
import { useWorkspace } from './workspaceContext';

export interface CompanyResourceOptions {
  /** Reloads this often while a company is active. */
  refreshEveryMs?: number;
  /** Reloads on these realtime kinds of the active company, and on resync. */
  liveKinds?: readonly RealtimeKind[];
  /** A time-bound list: `from` and `to` are the active fiscal year's first and last day. */
  fiscalRange?: boolean;
  /**
   * A list that may be long: its leading records are shown while the rest arrives
   * (`partial` holds meanwhile; totals over the list should wait for the whole).
   */
  leadingRecords?: boolean;
}

export interface CompanyResource<T> extends ResourceLoaderResult<T> {
  /** Empty when no company is active. */
  companyId: string;
  /** Nothing to show yet: the companies or the first answer are still on their way. */
  waiting: boolean;
}

/**
 * Loads one of the active company's resources into a typed value. `path` builds the
 * API path from the company id; `reader` turns the answer into the value or refuses
 * it ("Risposta del server non valida."). The load starts afresh when the company or
 * the fiscal year changes, and repeats on the listed realtime kinds, on resync and on
 * the timer. `path` and `reader` must be stable (module-level functions).
 */
export function useCompanyResource<T>(
  path: (companyId: string) => string,
  reader: AnswerReader<T>,
  {
    refreshEveryMs,
    liveKinds = [],
    fiscalRange = false,
    leadingRecords = false,
  }: CompanyResourceOptions = {},
): CompanyResource<T> {
  const { activeCompanyId: companyId, activeFiscalYear, companiesLoading } = useWorkspace();
  const from = fiscalRange ? activeFiscalYear?.start : undefined;
  const to = fiscalRange ? activeFiscalYear?.end : undefined;
  const fullPath = useMemo(
    () => (companyId === '' ? null : withQuery(path(companyId), { from, to })),
    [path, companyId, from, to],
  );
  const fetcher = useCallback(
    async (target: string, showLeading: (value: T) => void) => {
      if (!leadingRecords) return reader(await apiClient.get(target));
      const onLeadingItems = (items: unknown[]) => {
        showLeading(reader(items));
      };
      return reader(await apiClient.get(target, { onLeadingItems }));
    },
    [reader, leadingRecords],
  );
  const resource = useResourceLoader<T>(fullPath, fetcher);
  const { reload } = resource;

  useLiveRefresh(liveKinds, (event: RealtimeEvent) => {
    if (!event.companyId || event.companyId === companyId) reload();
  });

  useEffect(() => {
    if (fullPath === null || refreshEveryMs === undefined) return;
    const timer = window.setInterval(reload, refreshEveryMs);
    return () => {
      window.clearInterval(timer);
    };
  }, [fullPath, refreshEveryMs, reload]);

  const waiting = companiesLoading || (resource.loading && resource.data === null);
  return { ...resource, companyId, waiting };
}
