import { Check, Moon, Sun } from 'lucide-react';
import { useCallback, useRef, useState } from 'react';
import { Button } from '../kit';
import { useTheme, type ThemeChoice } from '../theme';
import { useDismiss } from './useDismiss';

const CHOICES: readonly { value: ThemeChoice; label: string }[] = [
  { value: 'light', label: 'Chiaro' },
  { value: 'dark', label: 'Scuro' },
  { value: 'system', label: 'Sistema' },
];

export function ThemeMenu() {
  const { theme, resolvedTheme, setTheme } = useTheme();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const close = useCallback(() => {
    setOpen(false);
  }, []);
  useDismiss(root, open, close);
  const Icon = resolvedTheme === 'dark' ? Moon : Sun;
  return (
    <div className="topbar__menu" ref={root}>
      <Button
        variant="ghost"
        size="icon"
        aria-label="Cambia tema"
        title="Cambia tema"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => {
          setOpen((o) => !o);
        }}
      >
        <Icon size={18} strokeWidth={1.75} aria-hidden="true" />
      </Button>
      {open && (
        <div className="popover menu" role="menu" aria-label="Tema">
          {CHOICES.map((choice) => (
            <button
              key={choice.value}
              type="button"
              role="menuitemradio"
              aria-checked={theme === choice.value}
              className="menu__item"
              onClick={() => {
                setTheme(choice.value);
                setOpen(false);
              }}
            >
              <span>{choice.label}</span>
              {theme === choice.value && <Check size={15} aria-hidden="true" />}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
