import type { ReactNode } from 'react';
import type { LucideIcon } from 'lucide-react';
import { cx } from '../../ui/kit';

interface TileProps {
  icon: LucideIcon;
  label: string;
  /** Plain text, or a link; an empty text shows "—" (or `empty`). */
  value: ReactNode;
  /** The full value as tooltip of a truncated line. */
  title?: string;
  /** The value wraps instead of being cut to one line. */
  wrap?: boolean;
}

/** A labelled value of a record section. */
export function Tile({ icon: Icon, label, value, title, wrap = false }: TileProps) {
  const shown = value === '' || value === null || value === undefined ? '—' : value;
  return (
    <div className="record-tile">
      <span className="record-tile__label">
        <Icon size={14} aria-hidden="true" />
        {label}
      </span>
      <span
        className={cx('record-tile__value', wrap && 'record-tile__value--wrap')}
        title={wrap ? undefined : (title ?? (typeof shown === 'string' ? shown : undefined))}
      >
        {shown}
      </span>
    </div>
  );
}

export function TileGrid({ children }: { children: ReactNode }) {
  return <div className="record-tiles">{children}</div>;
}

/** One tile of a `Tiles` table: icon, label (unique within the table), value, wraps. */
export type TileRow = readonly [icon: LucideIcon, label: string, value: ReactNode, wrap?: boolean];

/** A section's tiles, from a table of rows. */
export function Tiles({ rows }: { rows: readonly TileRow[] }) {
  return (
    <TileGrid>
      {rows.map(([icon, label, value, wrap]) => (
        <Tile key={label} icon={icon} label={label} value={value} wrap={wrap} />
      ))}
    </TileGrid>
  );
}

/** A labelled line of a section's list of rows (`<dl className="record-rows">`). */
export function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}
