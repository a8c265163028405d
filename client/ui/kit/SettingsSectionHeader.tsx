import type { ReactNode } from 'react';
import { cx } from './cx';

export interface SettingsSectionHeaderProps {
  title: ReactNode;
  badge?: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
  className?: string;
}

/** Opens a settings card: bold title with an optional badge, muted description, actions at the right. */
export function SettingsSectionHeader({
  title,
  badge,
  description,
  actions,
  className,
}: SettingsSectionHeaderProps) {
  return (
    <div className={cx('ui-settings-header', className)}>
      <div className="ui-settings-header__text">
        <div className="ui-settings-header__title-row">
          <h2 className="ui-settings-header__title">{title}</h2>
          {badge}
        </div>
        {description && <p className="ui-settings-header__description">{description}</p>}
      </div>
      {actions && <div className="ui-settings-header__actions">{actions}</div>}
    </div>
  );
}
