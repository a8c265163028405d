import { Columns3 } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { Button } from '../Button';
import type { ColumnModel } from './columns';

interface ColumnMenuProps<Row> {
  models: readonly ColumnModel<Row>[];
  hidden: ReadonlySet<string>;
  onToggle: (id: string) => void;
}

/** The "Colonne" button and its menu of hideable columns. */
export function ColumnMenu<Row>({ models, hidden, onToggle }: ColumnMenuProps<Row>) {
  const [open, setOpen] = useState(false);
  const rootRef = useRef<HTMLDivElement>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const menuId = useId();

  useEffect(() => {
    if (!open) return;
    const closeOnOutside = (event: MouseEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      setOpen(false);
      buttonRef.current?.focus();
    };
    document.addEventListener('mousedown', closeOnOutside);
    document.addEventListener('keydown', closeOnEscape);
    return () => {
      document.removeEventListener('mousedown', closeOnOutside);
      document.removeEventListener('keydown', closeOnEscape);
    };
  }, [open]);

  const hideable = models.filter((model) => model.hideable);
  const shownCount = models.filter((model) => !hidden.has(model.column.id)).length;

  return (
    <div className="ui-column-menu" ref={rootRef}>
      <Button
        ref={buttonRef}
        variant="secondary"
        size="sm"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        onClick={() => {
          setOpen((was) => !was);
        }}
      >
        <Columns3 size={15} aria-hidden="true" />
        Colonne
      </Button>
      {open && (
        <div id={menuId} className="ui-column-menu__popover" role="group" aria-label="Colonne">
          {hideable.map(({ column, label }) => {
            const shown = !hidden.has(column.id);
            return (
              <label key={column.id} className="ui-column-menu__item">
                <input
                  type="checkbox"
                  className="ui-checkbox"
                  checked={shown}
                  // The last column shown stays: a table without columns says nothing.
                  disabled={shown && shownCount === 1}
                  onChange={() => {
                    onToggle(column.id);
                  }}
                />
                <span>{label}</span>
              </label>
            );
          })}
        </div>
      )}
    </div>
  );
}
