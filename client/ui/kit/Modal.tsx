import { X } from 'lucide-react';
import {
  useEffect,
  useId,
  useRef,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { Button } from './Button';
import { cx } from './cx';
import { keepTabInside } from './focusable';

export interface ModalProps {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  description?: ReactNode;
  footer?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** Stops the page behind the dialog from scrolling; returns the undo. */
function lockPageScroll(): () => void {
  const { body, documentElement } = document;
  const previous = { overflow: body.style.overflow, paddingRight: body.style.paddingRight };
  const scrollbar = window.innerWidth - documentElement.clientWidth;
  body.style.overflow = 'hidden';
  // Keep the layout from jumping when the scrollbar disappears.
  if (scrollbar > 0) body.style.paddingRight = `${scrollbar}px`;
  return () => {
    body.style.overflow = previous.overflow;
    body.style.paddingRight = previous.paddingRight;
  };
}

function ModalDialog({ onClose, title, description, footer, className, children }: ModalProps) {
  const dialogRef = useRef<HTMLDivElement>(null);
  const pressStartedOnOverlay = useRef(false);
  const id = useId();

  useEffect(() => {
    const previouslyFocused =
      document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const unlockScroll = lockPageScroll();
    dialogRef.current?.focus();
    return () => {
      unlockScroll();
      if (previouslyFocused?.isConnected) previouslyFocused.focus();
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    if (event.key === 'Escape') {
      // A dialog opened from this one handles its own Escape first.
      event.stopPropagation();
      event.preventDefault();
      onClose();
      return;
    }
    if (keepTabInside(event, dialog)) event.stopPropagation();
  };

  const onOverlayMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    pressStartedOnOverlay.current = event.target === event.currentTarget;
  };
  const onOverlayClick = (event: MouseEvent<HTMLDivElement>) => {
    // Only a click that starts and ends on the overlay closes (not a drag out of a field).
    if (event.target === event.currentTarget && pressStartedOnOverlay.current) onClose();
    pressStartedOnOverlay.current = false;
  };

  return (
    <div className="ui-modal-overlay" onMouseDown={onOverlayMouseDown} onClick={onOverlayClick}>
      <div
        ref={dialogRef}
        role="dialog"
        aria-modal="true"
        aria-labelledby={`${id}title`}
        aria-describedby={description ? `${id}description` : undefined}
        tabIndex={-1}
        className={cx('ui-modal', className)}
        onKeyDown={onKeyDown}
      >
        <div className="ui-modal__head">
          <div className="ui-modal__heading">
            <h2 id={`${id}title`} className="ui-modal__title">
              {title}
            </h2>
            {description && (
              <p id={`${id}description`} className="ui-modal__description">
                {description}
              </p>
            )}
          </div>
          <Button variant="ghost" size="icon" aria-label="Chiudi" title="Chiudi" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </Button>
        </div>
        <div className="ui-modal__body">{children}</div>
        {footer && <div className="ui-modal__foot">{footer}</div>}
      </div>
    </div>
  );
}

/**
 * A dialog above everything, over a dimming overlay: focus moves into it and stays
 * there, Escape or a click on the overlay closes it, and on closing the page scrolls
 * again and focus returns to where it was.
 */
export function Modal(props: ModalProps) {
  if (!props.open) return null;
  return createPortal(<ModalDialog {...props} />, document.body);
}
