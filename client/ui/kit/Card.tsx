import type { ComponentPropsWithRef } from 'react';
import { cx } from './cx';

export interface CardProps extends ComponentPropsWithRef<'div'> {
  padded?: boolean;
}

export function Card({ padded = true, className, ...props }: CardProps) {
  return <div className={cx('ui-card', padded && 'ui-card--padded', className)} {...props} />;
}
