import type { CSSProperties } from 'react';
import { cx } from './cx';

export interface SkeletonProps {
  width?: CSSProperties['width'];
  height?: CSSProperties['height'];
  radius?: CSSProperties['borderRadius'];
  className?: string;
  style?: CSSProperties;
}

/** A pulsing placeholder block sized by the caller. */
export function Skeleton({ width, height = 16, radius, className, style }: SkeletonProps) {
  return (
    <div
      aria-hidden="true"
      className={cx('ui-skeleton', className)}
      style={{ width, height, borderRadius: radius, ...style }}
    />
  );
}
