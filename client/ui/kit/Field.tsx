import { createContext, useContext, useId, type ReactNode } from 'react';
import { cx } from './cx';

interface FieldControl {
  id: string;
  describedBy: string | undefined;
  invalid: boolean;
}

const FieldContext = createContext<FieldControl | null>(null);

interface ControlProps {
  id?: string | undefined;
  'aria-describedby'?: string | undefined;
  'aria-invalid'?: boolean | 'true' | 'false' | 'grammar' | 'spelling' | undefined;
}

/** Gives a control inside a Field its id, description and invalid state, unless set by the caller. */
export function useFieldControl<P extends ControlProps>(props: P): P {
  const field = useContext(FieldContext);
  if (!field) return props;
  return {
    ...props,
    id: props.id ?? field.id,
    'aria-describedby': props['aria-describedby'] ?? field.describedBy,
    'aria-invalid': props['aria-invalid'] ?? (field.invalid || undefined),
  };
}

export interface FieldProps {
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  /** The id of the control; generated when not given. */
  htmlFor?: string;
  className?: string;
  children: ReactNode;
}

/** A label above a control, and below it the error (if any) or else the hint. */
export function Field({ label, hint, error, htmlFor, className, children }: FieldProps) {
  const generated = useId();
  const id = htmlFor ?? `${generated}control`;
  const messageId = `${generated}message`;
  const hasError = error !== undefined && error !== null && error !== false && error !== '';
  const hasHint = !hasError && hint !== undefined && hint !== null && hint !== false && hint !== '';
  return (
    <div className={cx('ui-field', className)}>
      {label !== undefined && (
        <label className="ui-field__label" htmlFor={id}>
          {label}
        </label>
      )}
      <FieldContext.Provider
        value={{
          id,
          describedBy: hasError || hasHint ? messageId : undefined,
          invalid: hasError,
        }}
      >
        {children}
      </FieldContext.Provider>
      {hasError && (
        <p id={messageId} className="ui-field__error">
          {error}
        </p>
      )}
      {hasHint && (
        <p id={messageId} className="ui-field__hint">
          {hint}
        </p>
      )}
    </div>
  );
}
