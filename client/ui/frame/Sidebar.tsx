import {
  Building2,
  ChevronDown,
  ChevronRight,
  PanelLeftClose,
  PanelLeftOpen,
  X,
} from 'lucide-react';
import { useState } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import { useWorkspace } from '../../core/workspace';
import { Button, Skeleton } from '../kit';
import { BrandMark } from './BrandMark';
import { isItemActive, navigationGroups, settingsItem, type NavItem } from './navigation';

interface SidebarProps {
  collapsed: boolean;
  /** Narrow windows: the sidebar slides over the content. */
  overlay: boolean;
  open: boolean;
  onClose: () => void;
  onToggleCollapse: () => void;
}

/** The parents whose children include the path: their child lists open by themselves. */
function parentsUnder(pathname: string): string[] {
  return navigationGroups
    .flatMap((g) => g.items)
    .filter((item) => item.children?.some((child) => isItemActive(child.path, pathname)))
    .map((item) => item.path);
}

function NavEntry({
  item,
  pathname,
  collapsed,
  child = false,
  onNavigate,
}: {
  item: NavItem;
  pathname: string;
  collapsed: boolean;
  child?: boolean;
  onNavigate: () => void;
}) {
  const active = isItemActive(item.path, pathname);
  const Icon = item.icon;
  return (
    <Link
      to={item.path}
      className={`nav-item${child ? ' nav-item--child' : ''}${active ? ' is-active' : ''}`}
      aria-current={active ? 'page' : undefined}
      title={collapsed ? item.label : undefined}
      onClick={onNavigate}
    >
      <Icon size={child ? 15 : 17} strokeWidth={1.75} aria-hidden="true" />
      {collapsed ? (
        <span className="visually-hidden">{item.label}</span>
      ) : (
        <span>{item.label}</span>
      )}
    </Link>
  );
}

export function Sidebar({ collapsed, overlay, open, onClose, onToggleCollapse }: SidebarProps) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { activeCompany, companiesLoading } = useWorkspace();
  const [expanded, setExpanded] = useState(() => new Set(parentsUnder(pathname)));
  const [seenPath, setSeenPath] = useState(pathname);
  // Entering a child's path opens its parent's list; otherwise the lists stay as left.
  if (seenPath !== pathname) {
    setSeenPath(pathname);
    const opened = parentsUnder(pathname).filter((p) => !expanded.has(p));
    if (opened.length > 0) setExpanded(new Set([...expanded, ...opened]));
  }
  const narrow = collapsed && !overlay;
  const companyName = activeCompany?.name ?? '';
  const onNavigate = () => {
    if (overlay) onClose();
  };

  const className = [
    'sidebar',
    narrow ? 'is-collapsed' : '',
    overlay ? 'is-overlay' : '',
    overlay && open ? 'is-open' : '',
  ]
    .filter(Boolean)
    .join(' ');

  return (
    <aside className={className} aria-label="Navigazione" inert={overlay && !open}>
      <p className="visually-hidden">{companyName || 'Azienda'}</p>
      <div className="sidebar__head">
        <BrandMark compact={narrow} />
        {overlay && (
          <Button variant="ghost" size="icon" aria-label="Chiudi menu" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </Button>
        )}
      </div>

      <div className="sidebar__company" title={narrow ? 'Cambia società' : undefined}>
        <Building2 size={17} strokeWidth={1.75} aria-hidden="true" />
        {!narrow && (
          <div className="sidebar__company-text">
            <span className="sidebar__caption">Società</span>
            {companyName === '' && companiesLoading ? (
              <Skeleton width={120} height={16} className="sidebar__company-skeleton" />
            ) : (
              <span className="sidebar__company-name">{companyName || 'Nessuna società'}</span>
            )}
          </div>
        )}
      </div>

      <nav className="sidebar__nav">
        {navigationGroups.map((group) => (
          <div className="nav-group" key={group.label}>
            {!narrow && <p className="nav-group__label">{group.label}</p>}
            {group.items.map((item) => {
              if (!item.children) {
                return (
                  <NavEntry
                    key={item.path}
                    item={item}
                    pathname={pathname}
                    collapsed={narrow}
                    onNavigate={onNavigate}
                  />
                );
              }
              const isOpen = expanded.has(item.path);
              const active = isItemActive(item.path, pathname);
              const Icon = item.icon;
              const Chevron = isOpen ? ChevronDown : ChevronRight;
              return (
                <div key={item.path}>
                  <button
                    type="button"
                    className={`nav-item${active ? ' is-active' : ''}`}
                    aria-expanded={isOpen}
                    aria-current={active ? 'page' : undefined}
                    title={narrow ? item.label : undefined}
                    onClick={() => {
                      const next = new Set(expanded);
                      if (isOpen) next.delete(item.path);
                      else next.add(item.path);
                      setExpanded(next);
                      // Going to the group's own path from one of its children would come
                      // back to the child and open the list again: closing only closes.
                      const childActive = item.children?.some((c) =>
                        isItemActive(c.path, pathname),
                      );
                      if (isOpen && childActive) return;
                      void navigate(item.path);
                      onNavigate();
                    }}
                  >
                    <Icon size={17} strokeWidth={1.75} aria-hidden="true" />
                    {narrow ? (
                      <span className="visually-hidden">{item.label}</span>
                    ) : (
                      <>
                        <span>{item.label}</span>
                        <Chevron className="nav-item__chevron" size={15} aria-hidden="true" />
                      </>
                    )}
                  </button>
                  {isOpen && !narrow && (
                    <div className="nav-children">
                      {item.children.map((childItem) => (
                        <NavEntry
                          key={childItem.path}
                          item={childItem}
                          pathname={pathname}
                          collapsed={false}
                          child
                          onNavigate={onNavigate}
                        />
                      ))}
                    </div>
                  )}
                </div>
              );
            })}
          </div>
        ))}
      </nav>

      <div className="sidebar__foot">
        <NavEntry
          item={settingsItem}
          pathname={pathname}
          collapsed={narrow}
          onNavigate={onNavigate}
        />
        {!overlay && (
          <button
            type="button"
            className="nav-item sidebar__collapse"
            title={collapsed ? 'Espandi sidebar' : 'Comprimi sidebar'}
            aria-label={collapsed ? 'Espandi sidebar' : undefined}
            onClick={onToggleCollapse}
          >
            {collapsed ? (
              <PanelLeftOpen size={17} strokeWidth={1.75} aria-hidden="true" />
            ) : (
              <>
                <PanelLeftClose size={17} strokeWidth={1.75} aria-hidden="true" />
                <span>Comprimi</span>
              </>
            )}
          </button>
        )}
      </div>
    </aside>
  );
}
