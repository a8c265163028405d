import type { ComponentPropsWithRef } from 'react';
import { cx } from './cx';
import { useFieldControl } from './Field';

export type TextAreaProps = ComponentPropsWithRef<'textarea'>;

export function TextArea({ className, ...props }: TextAreaProps) {
  return (
    <textarea className={cx('ui-input', 'ui-textarea', className)} {...useFieldControl(props)} />
  );
}
