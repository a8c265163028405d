import { LogOut } from 'lucide-react';
import { useState } from 'react';
import { useAuth } from '../../core/session';
import { useMinWidth } from '../theme';
import { useDropdown } from './useDismiss';
import { initialsOf, roleLabel } from './userBadge';

/** The user's badge and the menu with both sign-outs. */
export function UserMenu() {
  const { user, logout } = useAuth();
  const { open, close, toggle, root } = useDropdown();
  const [busy, setBusy] = useState(false);
  const wide = useMinWidth('xl');
  const name = user?.displayName || 'Utente';
  const role = roleLabel(user?.role);

  const signOut = async (forgetDevice: boolean) => {
    setBusy(true);
    try {
      await logout({ forgetDevice });
    } finally {
      setBusy(false);
      close();
    }
  };

  return (
    <div className="topbar__menu" ref={root}>
      <button
        type="button"
        className="user-button"
        // The name holds the text the button shows, so speech input can call it by it.
        aria-label={wide ? `Profilo utente: ${name}, ${role}` : 'Profilo utente'}
        title={user?.email}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={toggle}
      >
        <span className="user-button__badge" aria-hidden="true">
          {initialsOf(user?.displayName)}
        </span>
        {wide && (
          <span className="user-button__text" aria-hidden="true">
            <span className="user-button__name">{name}</span>
            <span className="user-button__role">{role}</span>
          </span>
        )}
      </button>
      {open && (
        <div className="popover menu user-menu" role="menu" aria-label="Profilo utente">
          <div className="user-menu__who">
            <p className="user-menu__name">{name}</p>
            <p className="user-menu__email">{user?.email}</p>
          </div>
          <p className="user-menu__note">
            Uscendo il dispositivo resta memorizzato: al prossimo accesso basta la password.
          </p>
          <button
            type="button"
            role="menuitem"
            className="menu__item"
            disabled={busy}
            onClick={() => void signOut(false)}
          >
            <LogOut size={15} aria-hidden="true" />
            <span>Chiudi sessione</span>
          </button>
          <button
            type="button"
            role="menuitem"
            className="menu__item menu__item--danger"
            disabled={busy}
            onClick={() => void signOut(true)}
          >
            <LogOut size={15} aria-hidden="true" />
            <span>Esci e dimentica questo dispositivo</span>
          </button>
        </div>
      )}
    </div>
  );
}
