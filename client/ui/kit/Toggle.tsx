import { useId, type ReactNode } from 'react';
import { cx } from './cx';

export interface ToggleProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  label: ReactNode;
  description?: ReactNode;
  disabled?: boolean;
  className?: string;
}

/** A bordered row with a switch followed by its label and description. */
export function Toggle({
  checked,
  onChange,
  label,
  description,
  disabled,
  className,
}: ToggleProps) {
  const id = useId();
  return (
    <div className={cx('ui-toggle', disabled && 'is-disabled', className)}>
      <button
        type="button"
        role="switch"
        aria-checked={checked}
        aria-labelledby={`${id}label`}
        aria-describedby={description ? `${id}description` : undefined}
        disabled={disabled}
        className="ui-switch"
        onClick={() => {
          onChange(!checked);
        }}
      >
        <span className="ui-switch__thumb" />
      </button>
      <div className="ui-toggle__text">
        <span id={`${id}label`} className="ui-toggle__label">
          {label}
        </span>
        {description && (
          <span id={`${id}description`} className="ui-toggle__description">
            {description}
          </span>
        )}
      </div>
    </div>
  );
}
