import { LoaderCircle, Save } from 'lucide-react';

interface SaveButtonLabelProps {
  saving: boolean;
  label: string;
  /** Dialogs whose submit carries the save icon. */
  withIcon?: boolean;
}

/** A submit button's content: the label, or a spinner and "Salvataggio…" while saving. */
export function SaveButtonLabel({ saving, label, withIcon = false }: SaveButtonLabelProps) {
  if (saving) {
    return (
      <>
        <LoaderCircle size={16} className="ui-spin" aria-hidden="true" />
        Salvataggio…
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
