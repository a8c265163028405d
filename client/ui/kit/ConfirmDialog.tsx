import { useEffect, useRef } from 'react';
import { Button } from './Button';
import { Modal } from './Modal';

export interface ConfirmDialogProps {
  /** The question, shown as the dialog's title. */
  question: string | null;
  confirmLabel: string;
  onConfirm: () => void;
  onCancel: () => void;
}

/**
 * A yes/no question in the kit's dialog (keyboard, focus trap and theme like every
 * other dialog). Open while `question` is set; "Annulla" takes the focus, so Enter
 * right after opening never confirms a destructive action by accident.
 */
export function ConfirmDialog({ question, confirmLabel, onConfirm, onCancel }: ConfirmDialogProps) {
  const cancelRef = useRef<HTMLButtonElement>(null);
  const open = question !== null;
  useEffect(() => {
    if (open) cancelRef.current?.focus();
  }, [open]);
  return (
    <Modal
      open={open}
      onClose={onCancel}
      title={question ?? ''}
      className="ui-confirm"
      footer={
        <>
          <Button ref={cancelRef} variant="secondary" onClick={onCancel}>
            Annulla
          </Button>
          <Button variant="danger" onClick={onConfirm}>
            {confirmLabel}
          </Button>
        </>
      }
    />
  );
}
