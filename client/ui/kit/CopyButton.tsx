import { Copy } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { Button } from './Button';
import { cx } from './cx';

export interface CopyButtonProps {
  /** The text put on the clipboard. */
  text: string;
  /** The button's name: shown beside the icon, or only as accessible name with `iconOnly`. */
  label: string;
  /** The result line after a copy, e.g. "Token copiato.". */
  copiedText: string;
  /** The result line when the clipboard refuses, telling how to copy by hand. */
  failedText: string;
  iconOnly?: boolean;
  /** What is copied, shown before the button on the same row. */
  children?: ReactNode;
  className?: string;
}

/**
 * A "Copia" button with its result line below. The clipboard may be refused (no
 * permission, no secure context): the line then says so, and the text stays on screen
 * to be selected and copied by hand.
 */
export function CopyButton({
  text,
  label,
  copiedText,
  failedText,
  iconOnly = false,
  children,
  className,
}: CopyButtonProps) {
  const [result, setResult] = useState<string | null>(null);
  const copy = () => {
    const failed = () => {
      setResult(failedText);
    };
    try {
      navigator.clipboard.writeText(text).then(() => {
        setResult(copiedText);
      }, failed);
    } catch {
      failed();
    }
  };
  return (
    <div className={cx('ui-copy', className)}>
      <div className="ui-copy__row">
        {children}
        <Button
          variant="secondary"
          size={iconOnly ? 'icon' : 'sm'}
          aria-label={iconOnly ? label : undefined}
          title={iconOnly ? label : undefined}
          onClick={copy}
        >
          <Copy size={iconOnly ? 16 : 14} aria-hidden="true" />
          {!iconOnly && label}
        </Button>
      </div>
      <p className="ui-copy__result" role="status">
        {result}
      </p>
    </div>
  );
}
