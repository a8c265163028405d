import { Calendar } from 'lucide-react';
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { dmyToIso, isoToDmy, maskDmy } from '../../core/format';
import { cx } from './cx';
import { Field } from './Field';
import { TextInput } from './TextInput';

export const DATE_FORMAT_ERROR = 'Usa il formato GG/MM/AAAA';

export interface DateFieldProps {
  label: string;
  /** YYYY-MM-DD, or empty text for no date. */
  value: string;
  onChange: (value: string) => void;
  helper?: ReactNode;
  error?: ReactNode;
  min?: string;
  max?: string;
  disabled?: boolean;
  required?: boolean;
  id?: string;
  className?: string;
}

/**
 * A date typed as DD/MM/YYYY (masked while typing) or picked from the platform's
 * calendar. Only empty text or a real date is passed on; anything else marks the
 * field invalid and keeps what the user typed. Text that is not a date also makes the
 * box invalid for its form (a custom validity), so the kit's forms do not submit it.
 */
export function DateField({
  label,
  value,
  onChange,
  helper,
  error,
  min,
  max,
  disabled,
  required,
  id,
  className,
}: DateFieldProps) {
  const generated = useId();
  const inputId = id ?? `${generated}date`;
  const pickerRef = useRef<HTMLInputElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const [text, setText] = useState(() => isoToDmy(value));
  const [invalid, setInvalid] = useState(false);
  const [shownValue, setShownValue] = useState(value);

  // A new value from outside replaces whatever is shown.
  if (value !== shownValue) {
    setShownValue(value);
    setText(isoToDmy(value));
    setInvalid(false);
  }

  const textRefused = text !== '' && dmyToIso(text) === null;
  useEffect(() => {
    inputRef.current?.setCustomValidity(textRefused ? DATE_FORMAT_ERROR : '');
  }, [textRefused]);

  const passOn = (next: string) => {
    setInvalid(false);
    if (next !== value) onChange(next);
  };

  const commit = (candidate: string) => {
    if (candidate === '') {
      passOn('');
      return;
    }
    const iso = dmyToIso(candidate);
    if (iso) passOn(iso);
    else setInvalid(true);
  };

  const openPicker = () => {
    const picker = pickerRef.current;
    if (!picker) return;
    try {
      picker.showPicker();
    } catch {
      // No picker on this engine (or not allowed now): fall back to the input itself.
      picker.focus();
      picker.click();
    }
  };

  return (
    <Field
      label={label}
      htmlFor={inputId}
      error={invalid ? DATE_FORMAT_ERROR : error}
      hint={invalid ? undefined : helper}
      className={cx('ui-date-field', className)}
    >
      <div className="ui-date-field__control">
        <TextInput
          ref={inputRef}
          id={inputId}
          className="ui-date-field__input"
          type="text"
          inputMode="numeric"
          autoComplete="off"
          placeholder="GG/MM/AAAA"
          value={text}
          disabled={disabled}
          required={required}
          onChange={(event) => {
            const masked = maskDmy(event.target.value);
            setText(masked);
            if (masked === '' || masked.length === 10) commit(masked);
          }}
          onBlur={() => {
            commit(text);
          }}
          onInvalid={() => {
            setInvalid(true);
          }}
        />
        <button
          type="button"
          className="ui-date-field__button"
          aria-label={`Scegli ${label.toLowerCase()}`}
          title={`Scegli ${label.toLowerCase()}`}
          disabled={disabled}
          onClick={openPicker}
        >
          <Calendar size={16} aria-hidden="true" />
        </button>
        <input
          ref={pickerRef}
          className="ui-date-field__picker"
          type="date"
          tabIndex={-1}
          aria-hidden="true"
          value={value}
          min={min}
          max={max}
          disabled={disabled}
          onChange={(event) => {
            const picked = event.target.value;
            if (!picked) return;
            setText(isoToDmy(picked));
            passOn(picked);
          }}
        />
      </div>
    </Field>
  );
}
