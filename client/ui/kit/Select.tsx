import type { ComponentPropsWithRef } from 'react';
import { cx } from './cx';
import { useFieldControl } from './Field';

export type SelectProps = ComponentPropsWithRef<'select'>;

/** A native select; options are its children. */
export function Select({ className, ...props }: SelectProps) {
  return <select className={cx('ui-input', 'ui-select', className)} {...useFieldControl(props)} />;
}
