import type { LedgerEntryDetail } from '../shared';

/** "Origine": a payroll run, else the kind of source. */
export function originLabel(detail: Pick<LedgerEntryDetail, 'source' | 'sourceKind'>): string {
  if (detail.source === 'payroll_item') return 'Corsa stipendi';
  if (detail.sourceKind === 'legacy') return 'Import legacy';
  if (detail.sourceKind === 'auto') return 'Generato automaticamente';
  return 'Pagamento manuale';
}

/** "Canale": the batch's channel, or from the method when the batch tells none. */
export function channelText(
  detail: Pick<LedgerEntryDetail, 'batchChannel' | 'paymentMethod'>,
): string {
  if (detail.batchChannel === 'cash') return 'Cash';
  if (detail.batchChannel === 'bank') return 'Bonifico';
  return detail.paymentMethod === 'cash' ? 'Cash' : 'Bonifico';
}
