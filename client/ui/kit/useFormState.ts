import { useState } from 'react';

type TextKeys<T> = { [K in keyof T]: T[K] extends string ? K : never }[keyof T];

/**
 * The values of a dialog's form: `setField` changes one value, and `bind` gives a text
 * control its value and change handler.
 */
export function useFormState<T extends object>(initial: () => T) {
  const [form, setForm] = useState<T>(initial);
  const setField = <K extends keyof T>(key: K, value: T[K]) => {
    setForm((current) => ({ ...current, [key]: value }));
  };
  const bind = (key: TextKeys<T>) => ({
    value: form[key] as string,
    onChange: (event: { target: { value: string } }) => {
      setField(key, event.target.value as T[typeof key]);
    },
  });
  return { form, setField, bind };
}
