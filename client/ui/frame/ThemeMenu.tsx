import { Check, Moon, Sun } from 'lucide-react';
import { Button } from '../kit';
import { useTheme, type ThemeChoice } from '../theme';
import { useDropdown } from './useDismiss';

const CHOICES: readonly { value: ThemeChoice; label: string }[] = [
  { value: 'light', label: 'Chiaro' },
  { value: 'dark', label: 'Scuro' },
  { value: 'system', label: 'Sistema' },
];

export function ThemeMenu() {
  const { theme, resolvedTheme, setTheme } = useTheme();
  const { open, close, toggle, root } = useDropdown();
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
        onClick={toggle}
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
                close();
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
