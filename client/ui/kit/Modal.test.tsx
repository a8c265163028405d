import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Button, Modal, TextInput } from '.';

function Harness({ onClose, withFields = true }: { onClose?: () => void; withFields?: boolean }) {
  const [open, setOpen] = useState(false);
  const close = () => {
    onClose?.();
    setOpen(false);
  };
  return (
    <>
      <Button onClick={() => setOpen(true)}>Apri</Button>
      <Modal
        open={open}
        onClose={close}
        title="Nuova sede"
        description="Dati principali"
        footer={withFields ? <Button onClick={close}>Salva</Button> : undefined}
      >
        {withFields && (
          <>
            <TextInput aria-label="Nome" />
            <button type="button" disabled>
              Spento
            </button>
            <div tabIndex={-1}>non raggiungibile</div>
          </>
        )}
      </Modal>
    </>
  );
}

describe('Modal', () => {
  it('takes focus, traps Tab in both directions and locks page scrolling', async () => {
    const user = userEvent.setup();
    render(<Harness />);
    await user.click(screen.getByRole('button', { name: 'Apri' }));

    const dialog = screen.getByRole('dialog', { name: 'Nuova sede' });
    expect(dialog).toHaveAccessibleDescription('Dati principali');
    expect(dialog).toHaveFocus();
    expect(document.body.style.overflow).toBe('hidden');

    const close = screen.getByRole('button', { name: 'Chiudi' });
    const name = screen.getByRole('textbox', { name: 'Nome' });
    const save = screen.getByRole('button', { name: 'Salva' });
    await user.tab();
    expect(close).toHaveFocus();
    await user.tab();
    expect(name).toHaveFocus();
    await user.tab();
    expect(save).toHaveFocus();
    await user.tab();
    expect(close).toHaveFocus();
    await user.tab({ shift: true });
    expect(save).toHaveFocus();
  });

  it.each([
    ['Escape', async (user: ReturnType<typeof userEvent.setup>) => user.keyboard('{Escape}')],
    [
      'the close button',
      async (user: ReturnType<typeof userEvent.setup>) =>
        user.click(screen.getByRole('button', { name: 'Chiudi' })),
    ],
    [
      'a click on the overlay',
      async (user: ReturnType<typeof userEvent.setup>) => {
        const overlay = screen.getByRole('dialog').parentElement;
        if (overlay) await user.click(overlay);
      },
    ],
  ])('closes on %s, then restores scrolling and focus', async (_name, act) => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    const opener = screen.getByRole('button', { name: 'Apri' });
    await user.click(opener);
    await act(user);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.body.style.overflow).toBe('');
    expect(opener).toHaveFocus();
  });

  it('stays open on a click inside the dialog', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    await user.click(screen.getByRole('button', { name: 'Apri' }));
    await user.click(screen.getByText('non raggiungibile'));
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });

  it('keeps focus on its only focusable element', async () => {
    const user = userEvent.setup();
    render(<Harness withFields={false} />);
    await user.click(screen.getByRole('button', { name: 'Apri' }));
    const close = screen.getByRole('button', { name: 'Chiudi' });
    await user.tab();
    expect(close).toHaveFocus();
    await user.tab();
    expect(close).toHaveFocus();
    await user.tab({ shift: true });
    expect(close).toHaveFocus();
  });
});
