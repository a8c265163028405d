import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CopyButton } from '.';

const COPIED = 'Token copiato.';
const FAILED = 'Copia non riuscita: seleziona il token e copialo a mano.';

function useClipboard(clipboard: unknown) {
  Object.defineProperty(navigator, 'clipboard', { value: clipboard, configurable: true });
}

describe('CopyButton', () => {
  const original = Object.getOwnPropertyDescriptor(navigator, 'clipboard');
  afterEach(() => {
    if (original) Object.defineProperty(navigator, 'clipboard', original);
    else Reflect.deleteProperty(navigator, 'clipboard');
  });

  it.each([
    ['accepted', { writeText: vi.fn(() => Promise.resolve()) }, COPIED],
    ['refused', { writeText: vi.fn(() => Promise.reject(new Error('denied'))) }, FAILED],
    [
      'throwing',
      {
        writeText: vi.fn(() => {
          throw new Error('not allowed');
        }),
      },
      FAILED,
    ],
    ['missing', undefined, FAILED],
  ])('clipboard %s → its result line', async (_, clipboard, line) => {
    useClipboard(clipboard);
    render(
      <CopyButton text="tok-1" label="Copia token" iconOnly copiedText={COPIED} failedText={FAILED}>
        <code>tok-1</code>
      </CopyButton>,
    );
    expect(screen.getByRole('status')).toHaveTextContent('');
    fireEvent.click(screen.getByRole('button', { name: 'Copia token' }));
    expect(await screen.findByText(line)).toHaveAttribute('role', 'status');
    if (clipboard) expect(clipboard.writeText).toHaveBeenCalledWith('tok-1');
    // The copied text stays on screen to be selected by hand.
    expect(screen.getByText('tok-1')).toBeVisible();
  });
});
