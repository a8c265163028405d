import { useLayoutEffect, useState } from 'react';
import { Outlet, useLocation } from 'react-router';
import { useMinWidth } from '../theme';
import './frame.css';
import { GlobalSearchDialog } from './GlobalSearchDialog';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';

/** The signed-in frame: sidebar, top bar and the scrolling main area with the current screen. */
export function AppFrame() {
  const { pathname } = useLocation();
  const large = useMinWidth('lg');
  const [collapsed, setCollapsed] = useState(false);
  // The mobile sidebar is open only on the path it was opened on: any navigation closes it.
  const [openOnPath, setOpenOnPath] = useState<string | null>(null);
  const mobileOpen = !large && openOnPath === pathname;
  const [searchOpen, setSearchOpen] = useState(false);

  // Bound before the frame is first painted, so the shortcut works as soon as the
  // frame is visible (a passive effect may run later on a busy start).
  useLayoutEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'k') {
        event.preventDefault();
        setSearchOpen(true);
      }
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
    };
  }, []);

  return (
    <div className="frame">
      <a className="frame__skip" href="#main-content">
        Vai al contenuto
      </a>
      <Sidebar
        collapsed={collapsed}
        overlay={!large}
        open={mobileOpen}
        onClose={() => {
          setOpenOnPath(null);
        }}
        onToggleCollapse={() => {
          setCollapsed((c) => !c);
        }}
      />
      {mobileOpen && (
        <div
          className="frame__overlay"
          aria-hidden="true"
          onClick={() => {
            setOpenOnPath(null);
          }}
        />
      )}
      <div className="frame__column">
        <TopBar
          onOpenMenu={() => {
            setOpenOnPath(pathname);
          }}
          onOpenSearch={() => {
            setSearchOpen(true);
          }}
        />
        <main id="main-content" className="frame__main" tabIndex={-1}>
          <div className="page-container">
            <Outlet />
          </div>
        </main>
      </div>
      {searchOpen && (
        <GlobalSearchDialog
          onClose={() => {
            setSearchOpen(false);
          }}
        />
      )}
    </div>
  );
}
