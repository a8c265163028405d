import type { ComponentPropsWithRef } from 'react';
import { cx } from './cx';
import { useFieldControl } from './Field';

export type TextInputProps = ComponentPropsWithRef<'input'>;

export function TextInput({ className, ...props }: TextInputProps) {
  return <input className={cx('ui-input', className)} {...useFieldControl(props)} />;
}
