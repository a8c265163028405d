import { Pencil, Plus, Trash2 } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { Button } from './Button';
import { Card } from './Card';
import { ConfirmDialog } from './ConfirmDialog';
import { Badge } from './Badge';
import { Skeleton } from './Skeleton';
import { failureText } from '../../core/api';

interface DetailSectionProps {
  title: string;
  subtitle: string;
  /** Beside the title: a count badge or the section's "new" button. */
  aside?: ReactNode;
  children: ReactNode;
}

/** A card of the location's main column, with its heading. */
export function DetailSection({ title, subtitle, aside, children }: DetailSectionProps) {
  return (
    <Card className="ui-section">
      <div className="ui-section__head">
        <div>
          <h2 className="ui-section__title">{title}</h2>
          <p className="ui-muted">{subtitle}</p>
        </div>
        {aside}
      </div>
      {children}
    </Card>
  );
}

/** Row placeholders: a section's content until its first answer. */
export function SectionSkeleton() {
  return (
    <div className="ui-section__rows" aria-busy="true">
      <Skeleton height={44} />
      <Skeleton height={44} />
    </div>
  );
}

/**
 * A section's count beside its title: a placeholder until the first answer, nothing
 * after a failed load (no count is better than a wrong one).
 */
export function SectionCount({ waiting, value }: { waiting: boolean; value: number | null }) {
  if (waiting) return <Skeleton width={28} height={22} radius={11} />;
  if (value === null) return null;
  return <Badge variant="neutral">{value}</Badge>;
}

/** The "new" button in a section's heading. */
export function NewItemButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Button variant="secondary" size="sm" onClick={onClick}>
      <Plus size={14} aria-hidden="true" />
      {label}
    </Button>
  );
}

interface RowActionsProps {
  name: string;
  onEdit: () => void;
  onDelete: () => void;
}

/** The edit and delete icon buttons of a row, named after the row. */
export function RowActions({ name, onEdit, onDelete }: RowActionsProps) {
  return (
    <div className="ui-row-actions">
      <Button
        variant="ghost"
        size="icon"
        aria-label={`Modifica ${name}`}
        title={`Modifica ${name}`}
        onClick={onEdit}
      >
        <Pencil size={16} aria-hidden="true" />
      </Button>
      <Button
        variant="ghost"
        size="icon"
        aria-label={`Elimina ${name}`}
        title={`Elimina ${name}`}
        onClick={onDelete}
      >
        <Trash2 size={16} aria-hidden="true" />
      </Button>
    </div>
  );
}

interface PendingDelete {
  question: string;
  request: () => Promise<void>;
}

/**
 * Deletion after confirmation in the kit's dialog: on success `onDone` reloads the
 * list, on failure the section's error line shows the server's message or `fallback`
 * and the list stays. The caller renders `confirmation` once in its section.
 */
export function useConfirmedDelete(fallback: string, onDone: () => void) {
  const [error, setError] = useState<string | null>(null);
  const [pending, setPending] = useState<PendingDelete | null>(null);
  const remove = (question: string, request: () => Promise<void>) => {
    setPending({ question, request });
  };
  const confirm = async () => {
    if (!pending) return;
    setPending(null);
    setError(null);
    try {
      await pending.request();
      onDone();
    } catch (failure) {
      setError(failureText(failure, fallback));
    }
  };
  const confirmation = (
    <ConfirmDialog
      question={pending?.question ?? null}
      confirmLabel="Elimina"
      onConfirm={() => void confirm()}
      onCancel={() => {
        setPending(null);
      }}
    />
  );
  return { error, remove, confirmation };
}
