import { useId } from 'react';

interface CheckFieldProps {
  /** The caption above, e.g. "Stato". */
  label: string;
  /** The checkbox's own label, e.g. "Sede attiva". */
  text: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
}

/** A single checkbox laid out as a form field. */
export function CheckField({ label, text, checked, onChange }: CheckFieldProps) {
  const id = useId();
  return (
    <div className="ui-field" role="group" aria-labelledby={id}>
      <span id={id} className="ui-field__label">
        {label}
      </span>
      <label className="ui-check">
        <input
          type="checkbox"
          className="ui-checkbox"
          checked={checked}
          onChange={(event) => {
            onChange(event.target.checked);
          }}
        />
        {text}
      </label>
    </div>
  );
}
