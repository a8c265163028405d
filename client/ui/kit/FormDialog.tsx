import { useId, useState, type SyntheticEvent, type ReactNode } from 'react';
import { Button } from './Button';
import { cx } from './cx';
import { Modal } from './Modal';
import { stopAtRefusedField } from './refusedFields';
import { saveFailureText } from '../../core/api';
import { InlineAlert } from './InlineAlert';
import { SaveButtonLabel } from './SaveButtonLabel';

export interface FormDialogProps {
  title: string;
  description: string;
  submitLabel: string;
  /** The submit button's progress text, "Salvataggio…" unless given. */
  savingLabel?: string;
  /** The submit button carries the save icon. */
  submitIcon?: boolean;
  wide?: boolean;
  saving: boolean;
  error: string | null;
  onClose: () => void;
  onSubmit: () => void;
  children: ReactNode;
}

/**
 * An editing dialog: the fields in a two-column grid, the error under them, and
 * "Annulla" with the submit button, both disabled while saving. The form performs
 * no checks of its own, except that a field holding text it cannot read (a time
 * that is not HH:MM, a date that does not exist) stops the sending and takes the focus.
 */
export function FormDialog({
  title,
  description,
  submitLabel,
  savingLabel,
  submitIcon = false,
  wide = false,
  saving,
  error,
  onClose,
  onSubmit,
  children,
}: FormDialogProps) {
  const formId = useId();
  const submit = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (saving || stopAtRefusedField(event.currentTarget)) return;
    onSubmit();
  };
  return (
    <Modal
      open
      onClose={onClose}
      title={title}
      description={description}
      className={cx('ui-dialog', wide && 'ui-dialog--wide')}
      footer={
        <>
          <Button variant="secondary" disabled={saving} onClick={onClose}>
            Annulla
          </Button>
          <Button type="submit" form={formId} disabled={saving}>
            <SaveButtonLabel
              saving={saving}
              label={submitLabel}
              withIcon={submitIcon}
              savingLabel={savingLabel}
            />
          </Button>
        </>
      }
    >
      <form id={formId} className="ui-form" noValidate onSubmit={submit}>
        {children}
        {error && (
          <div className="ui-form__wide">
            <InlineAlert>{error}</InlineAlert>
          </div>
        )}
      </form>
    </Modal>
  );
}

/**
 * The saving state of a dialog: `save` runs the request, and a failure becomes the
 * shown error (the server's message, else `fallback`) while the form keeps its values.
 */
export function useSaveAction(fallback: string) {
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const save = async (request: () => Promise<void>) => {
    setSaving(true);
    setError(null);
    try {
      await request();
    } catch (failure) {
      setError(saveFailureText(failure, fallback));
    } finally {
      setSaving(false);
    }
  };
  return { saving, error, setError, save };
}
