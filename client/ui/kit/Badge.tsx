import type { ComponentPropsWithRef } from 'react';
import { cx } from './cx';

export type BadgeVariant = 'neutral' | 'success' | 'warning' | 'danger' | 'info' | 'accent';

export interface BadgeProps extends ComponentPropsWithRef<'span'> {
  variant?: BadgeVariant;
}

export function Badge({ variant = 'neutral', className, ...props }: BadgeProps) {
  return <span className={cx('ui-badge', `ui-badge--${variant}`, className)} {...props} />;
}
