/**
 * Messages the desktop shell sends the page about things that happen outside it (a
 * download that could not be saved). The shell dispatches a `mirtel-shell-notice`
 * event on the window whose `detail.message` is the Italian text; the page shows it
 * in a small alert of its own, independent of the interface kit.
 */
export const SHELL_NOTICE_EVENT = 'mirtel-shell-notice';

const SHOWN_FOR_MS = 10_000;

function messageOf(event: Event): string | undefined {
  const detail: unknown = (event as CustomEvent<unknown>).detail;
  if (typeof detail !== 'object' || detail === null) return undefined;
  const message: unknown = (detail as { message?: unknown }).message;
  return typeof message === 'string' && message.trim() !== '' ? message : undefined;
}

function showNotice(doc: Document, message: string): void {
  const box = doc.createElement('div');
  box.setAttribute('role', 'alert');
  box.dataset.shellNotice = '';
  Object.assign(box.style, {
    position: 'fixed',
    right: '16px',
    bottom: '16px',
    zIndex: '2147483647',
    maxWidth: '420px',
    display: 'flex',
    gap: '12px',
    alignItems: 'flex-start',
    padding: '12px 14px',
    borderRadius: '8px',
    background: '#7f1d1d',
    color: '#fff',
    font: '14px/1.4 Inter, system-ui, sans-serif',
    boxShadow: '0 6px 24px rgba(0, 0, 0, 0.25)',
  });
  const text = doc.createElement('span');
  text.textContent = message;
  const close = doc.createElement('button');
  close.type = 'button';
  close.textContent = 'Chiudi';
  Object.assign(close.style, {
    background: 'transparent',
    border: '1px solid rgba(255, 255, 255, 0.6)',
    borderRadius: '6px',
    color: 'inherit',
    font: 'inherit',
    cursor: 'pointer',
  });
  const remove = (): void => {
    box.remove();
  };
  close.addEventListener('click', remove);
  box.append(text, close);
  doc.body.append(box);
  setTimeout(remove, SHOWN_FOR_MS);
}

/** Shows the shell's notices on `win` until the returned function is called. */
export function installShellNotices(win: Window = window): () => void {
  const listener = (event: Event): void => {
    const message = messageOf(event);
    if (message !== undefined) showNotice(win.document, message);
  };
  win.addEventListener(SHELL_NOTICE_EVENT, listener);
  return () => {
    win.removeEventListener(SHELL_NOTICE_EVENT, listener);
  };
}
