import { Badge } from '../../ui/kit';
import { batchStatusView } from './labels';

/** A status of the one status table as a badge; an unlisted value shows its raw text. */
export function BatchStatusBadge({ status }: { status: string }) {
  const { label, variant } = batchStatusView(status);
  return <Badge variant={variant}>{label}</Badge>;
}
