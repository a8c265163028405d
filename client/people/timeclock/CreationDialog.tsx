import { LoaderCircle } from 'lucide-react';
import { useId, type ReactNode, type SyntheticEvent } from 'react';
import { Button, InlineAlert, Modal } from '../../ui/kit';

export interface CreationDialogProps {
  title: string;
  description: string;
  submitLabel: string;
  /** The label while sending, ending in "…". */
  busyLabel: string;
  /** Either of the screen's creation dialogs is sending. */
  busy: boolean;
  /** The creation dialogs' shared error line. */
  error: string | null;
  /** Submitting is not possible yet (a required choice is empty). */
  incomplete?: boolean;
  onClose: () => void;
  onSubmit: () => void;
  children: ReactNode;
}

/** The frame of the time clock's short forms: fields, the error line, "Annulla" and the submit. */
export function CreationDialog({
  title,
  description,
  submitLabel,
  busyLabel,
  busy,
  error,
  incomplete = false,
  onClose,
  onSubmit,
  children,
}: CreationDialogProps) {
  const formId = useId();
  const submit = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy || incomplete) return;
    onSubmit();
  };
  const close = () => {
    if (!busy) onClose();
  };
  return (
    <Modal
      open
      onClose={close}
      title={title}
      description={description}
      className="ui-dialog"
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={close}>
            Annulla
          </Button>
          <Button type="submit" form={formId} disabled={busy || incomplete}>
            {busy ? (
              <>
                <LoaderCircle size={16} className="ui-spin" aria-hidden="true" />
                {busyLabel}
              </>
            ) : (
              submitLabel
            )}
          </Button>
        </>
      }
    >
      <form id={formId} className="ui-form" noValidate onSubmit={submit}>
        {children}
        {error !== null && (
          <div className="ui-form__wide">
            <InlineAlert>{error}</InlineAlert>
          </div>
        )}
      </form>
    </Modal>
  );
}
