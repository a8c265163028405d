import { Search } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useNavigate } from 'react-router';
import { keepTabInside } from '../kit';
import { searchNavigation, type NavItem } from './navigation';

const FOCUS_DELAY_MS = 20;

/** The search over the navigation catalogue; mounted while open, so each opening starts empty. */
export function GlobalSearchDialog({ onClose }: { onClose: () => void }) {
  const navigate = useNavigate();
  const [query, setQuery] = useState('');
  const [highlight, setHighlight] = useState(0);
  const input = useRef<HTMLInputElement>(null);
  const dialog = useRef<HTMLDivElement>(null);
  const results = searchNavigation(query);
  const activeId = results[highlight] ? `global-search-${String(highlight)}` : undefined;

  useEffect(() => {
    const timer = window.setTimeout(() => input.current?.focus(), FOCUS_DELAY_MS);
    return () => {
      window.clearTimeout(timer);
    };
  }, []);

  // The highlighted entry stays in sight as the arrows move it through a scrolling list.
  useEffect(() => {
    if (!activeId) return;
    document.getElementById(activeId)?.scrollIntoView({ block: 'nearest' });
  }, [activeId]);

  const openEntry = (item: NavItem | undefined) => {
    if (!item) return;
    onClose();
    void navigate(item.path);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onClose();
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      setHighlight((h) => Math.min(h + 1, Math.max(results.length - 1, 0)));
    } else if (event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight((h) => Math.max(h - 1, 0));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      openEntry(results[highlight]);
    } else if (dialog.current) {
      keepTabInside(event, dialog.current);
    }
  };

  return (
    <div
      className="search-overlay"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialog}
        className="search-dialog"
        role="dialog"
        aria-modal="true"
        aria-label="Ricerca globale"
        onKeyDown={onKeyDown}
      >
        <div className="search-dialog__field">
          <Search size={18} strokeWidth={1.75} aria-hidden="true" />
          <input
            ref={input}
            className="search-dialog__input"
            placeholder="Cerca moduli, clienti, documenti…"
            aria-label="Cerca moduli, clienti, documenti…"
            aria-controls="global-search-results"
            aria-activedescendant={activeId}
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setHighlight(0);
            }}
          />
          <kbd className="search-dialog__kbd">ESC</kbd>
        </div>
        {results.length === 0 ? (
          <p className="search-dialog__empty">Nessun risultato per “{query.trim()}”.</p>
        ) : (
          // Reachable by Tab, so the list can be scrolled from the keyboard too.
          <ul
            className="search-dialog__list"
            role="listbox"
            id="global-search-results"
            aria-label="Risultati della ricerca"
            aria-activedescendant={activeId}
            tabIndex={0}
          >
            {results.map((item, index) => {
              const Icon = item.icon;
              return (
                <li
                  key={`${item.path}-${item.label}`}
                  id={`global-search-${String(index)}`}
                  role="option"
                  aria-selected={index === highlight}
                  className={`search-dialog__option${index === highlight ? ' is-highlighted' : ''}`}
                  onMouseEnter={() => {
                    setHighlight(index);
                  }}
                  onClick={() => {
                    openEntry(item);
                  }}
                >
                  <Icon size={16} strokeWidth={1.75} aria-hidden="true" />
                  <span>{item.label}</span>
                  <span className="search-dialog__path">{item.path}</span>
                </li>
              );
            })}
          </ul>
        )}
        <div className="search-dialog__foot">
          <span>Naviga con ↑ ↓</span>
          <span>Invio per aprire</span>
        </div>
      </div>
    </div>
  );
}
