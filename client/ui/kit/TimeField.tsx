import { useEffect, useId, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { maskTime, parseTime, stepTime, timePartAt, toTimeOfDay } from '../../core/format';
import { cx } from './cx';
import { Field } from './Field';
import { TextInput } from './TextInput';

export const TIME_FORMAT_ERROR = 'Usa il formato HH:MM';

export interface TimeFieldProps {
  label: string;
  /** HH:MM (a longer server value is cut to its first five characters), or empty text. */
  value: string;
  onChange: (value: string) => void;
  hint?: ReactNode;
  error?: ReactNode;
  placeholder?: string;
  disabled?: boolean;
  required?: boolean;
  id?: string;
  className?: string;
}

const HOURS: readonly [number, number] = [0, 2];
const MINUTES: readonly [number, number] = [3, 5];

/**
 * A time of day typed as HH:MM on the 24-hour clock, whatever the system's locale.
 * ArrowUp and ArrowDown move the hours or the minutes, whichever the caret is in.
 * Only empty text or a real time is passed on; other text keeps what the user typed,
 * shows "Usa il formato HH:MM" once the field is left, and stops the form it is in
 * from being sent (see stopAtRefusedField).
 */
export function TimeField({
  label,
  value,
  onChange,
  hint,
  error,
  placeholder = 'HH:MM',
  disabled,
  required,
  id,
  className,
}: TimeFieldProps) {
  const generated = useId();
  const inputId = id ?? `${generated}time`;
  const inputRef = useRef<HTMLInputElement>(null);
  const [text, setText] = useState(() => toTimeOfDay(value));
  const [shownValue, setShownValue] = useState(value);
  const [showError, setShowError] = useState(false);
  const pendingSelection = useRef<readonly [number, number] | null>(null);
  const refused = text !== '' && parseTime(text) === null;

  // A new value from outside replaces whatever is shown.
  if (value !== shownValue) {
    setShownValue(value);
    setText(toTimeOfDay(value));
    setShowError(false);
  }

  useEffect(() => {
    inputRef.current?.setCustomValidity(refused ? TIME_FORMAT_ERROR : '');
  }, [refused]);

  // After an arrow key the changed part stays selected, so the next key moves it again.
  useLayoutEffect(() => {
    const range = pendingSelection.current;
    if (range === null) return;
    pendingSelection.current = null;
    inputRef.current?.setSelectionRange(range[0], range[1]);
  });

  const passOn = (next: string) => {
    setShownValue(next);
    if (next !== value) onChange(next);
  };

  const take = (next: string) => {
    setText(next);
    const time = next === '' ? '' : parseTime(next);
    if (time === null) return;
    setShowError(false);
    passOn(time);
  };

  return (
    <Field
      label={label}
      htmlFor={inputId}
      error={refused && showError ? TIME_FORMAT_ERROR : error}
      hint={refused && showError ? undefined : hint}
      className={cx('ui-time-field', className)}
    >
      <TextInput
        ref={inputRef}
        id={inputId}
        className="ui-time-field__input"
        type="text"
        inputMode="numeric"
        autoComplete="off"
        spellCheck={false}
        maxLength={5}
        placeholder={placeholder}
        aria-keyshortcuts="ArrowUp ArrowDown"
        value={text}
        disabled={disabled}
        required={required}
        onChange={(event) => {
          take(maskTime(event.target.value));
        }}
        onKeyDown={(event) => {
          if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
          event.preventDefault();
          const part = timePartAt(event.currentTarget.selectionStart ?? 0);
          take(stepTime(text, part, event.key === 'ArrowUp' ? 1 : -1));
          pendingSelection.current = part === 'hours' ? HOURS : MINUTES;
        }}
        onBlur={() => {
          const time = parseTime(text);
          if (time !== null) {
            setText(time);
            passOn(time);
          }
          setShowError(true);
        }}
        onInvalid={() => {
          setShowError(true);
        }}
      />
    </Field>
  );
}
