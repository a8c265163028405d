import { installShellNotices, SHELL_NOTICE_EVENT } from './shellNotices';

function notices(): string[] {
  return [...document.querySelectorAll('[data-shell-notice]')].map(
    (box) => box.querySelector('span')?.textContent ?? '',
  );
}

function send(detail: unknown): void {
  window.dispatchEvent(new CustomEvent(SHELL_NOTICE_EVENT, { detail }));
}

describe('shell notices', () => {
  afterEach(() => {
    document.body.innerHTML = '';
    vi.useRealTimers();
  });

  it('shows the message as text until closed or for ten seconds, and ignores malformed events', () => {
    vi.useFakeTimers();
    const uninstall = installShellNotices();
    const message = 'Impossibile salvare «<b>turni</b>.csv»: controlla lo spazio libero.';
    send({ message });
    send({ message: '' });
    send({ message: 42 });
    send(null);
    send('plain text');
    expect(notices()).toEqual([message]);
    expect(document.querySelector('[data-shell-notice] b')).toBeNull();
    expect(document.querySelector('[role="alert"]')).not.toBeNull();

    document.querySelector<HTMLButtonElement>('[data-shell-notice] button')?.click();
    expect(notices()).toEqual([]);

    send({ message: 'Download di «a.csv» non riuscito. Riprova.' });
    vi.advanceTimersByTime(10_000);
    expect(notices()).toEqual([]);

    uninstall();
    send({ message: 'dopo' });
    expect(notices()).toEqual([]);
  });
});
