import { LoaderCircle, Save } from 'lucide-react';

interface SaveButtonLabelProps {
  saving: boolean;
  label: string;
  /** Dialogs whose submit carries the save icon. */
  withIcon?: boolean;
  /** The progress text while saving, "Salvataggio…" unless given. */
  savingLabel?: string;
}

/** A submit button's content: the label, or a spinner and "Salvataggio…" while saving. */
export function SaveButtonLabel({
  saving,
  label,
  withIcon = false,
  savingLabel = 'Salvataggio…',
}: SaveButtonLabelProps) {
  if (saving) {
    return (
      <>
        <LoaderCircle size={16} className="ui-spin" aria-hidden="true" />
        {savingLabel}
      </>
    );
  }
  return (
    <>
      {withIcon && <Save size={16} aria-hidden="true" />}
      {label}
    </>
  );
}
