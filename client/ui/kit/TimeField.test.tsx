import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState, type SyntheticEvent } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { stopAtRefusedField, TimeField } from '.';

function Harness({
  initial = '',
  onChange = () => undefined,
  onSend = () => undefined,
}: {
  initial?: string;
  onChange?: (value: string) => void;
  onSend?: (value: string) => void;
}) {
  const [value, setValue] = useState(initial);
  const send = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (!stopAtRefusedField(event.currentTarget)) onSend(value);
  };
  return (
    <form noValidate onSubmit={send}>
      <TimeField
        label="Inizio"
        hint="Ora di apertura"
        value={value}
        onChange={(next) => {
          onChange(next);
          setValue(next);
        }}
      />
      <input aria-label="Pausa" type="number" min={0} defaultValue={-5} />
      <button type="button" onClick={() => setValue('18:45:00')}>
        Reimposta
      </button>
      <button type="submit">Salva</button>
    </form>
  );
}

const input = () => screen.getByRole<HTMLInputElement>('textbox', { name: 'Inizio' });

describe('TimeField', () => {
  it('masks typed digits on the 24-hour clock and passes on each real time', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    expect(input()).toHaveAttribute('placeholder', 'HH:MM');
    expect(input()).toHaveAttribute('inputmode', 'numeric');
    await user.type(input(), '173');
    expect(input()).toHaveValue('17:3');
    await user.type(input(), '0');
    expect(input()).toHaveValue('17:30');
    expect(onChange).toHaveBeenLastCalledWith('17:30');
    await user.clear(input());
    expect(onChange).toHaveBeenLastCalledWith('');
  });

  it('completes an hour typed alone when the field is left', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    await user.type(input(), '9');
    await user.tab();
    expect(input()).toHaveValue('09:00');
    expect(onChange).toHaveBeenLastCalledWith('09:00');
  });

  it.each([
    ['hours past 23', '2500', '25:00'],
    ['minutes past 59', '1275', '12:75'],
    ['one digit of minutes', '173', '17:3'],
  ])('refuses %s: keeps the text, shows the format, sends nothing', async (_n, typed, shown) => {
    const user = userEvent.setup();
    const onSend = vi.fn();
    render(<Harness initial="08:00" onSend={onSend} />);
    await user.clear(input());
    await user.type(input(), typed);
    expect(screen.getByText('Ora di apertura')).toBeInTheDocument();
    await user.tab();
    expect(input()).toHaveValue(shown);
    expect(screen.getByText('Usa il formato HH:MM')).toBeInTheDocument();
    expect(screen.queryByText('Ora di apertura')).not.toBeInTheDocument();
    expect(input()).toHaveAttribute('aria-invalid', 'true');
    await user.click(screen.getByRole('button', { name: 'Salva' }));
    expect(onSend).not.toHaveBeenCalled();
    expect(input()).toHaveFocus();
    expect(input()).toHaveValue(shown);
  });

  it('stops a form sent with Enter before the field is left, and sends the mended time', async () => {
    const user = userEvent.setup();
    const onSend = vi.fn();
    render(<Harness initial="08:00" onSend={onSend} />);
    await user.clear(input());
    await user.type(input(), '2561{Enter}');
    expect(onSend).not.toHaveBeenCalled();
    expect(screen.getByText('Usa il formato HH:MM')).toBeInTheDocument();
    // The browser's own checks of other fields (Pausa holds -5) stay off.
    await user.clear(input());
    await user.type(input(), '2130{Enter}');
    expect(onSend).toHaveBeenCalledExactlyOnceWith('21:30');
    expect(screen.queryByText('Usa il formato HH:MM')).not.toBeInTheDocument();
  });

  it.each([
    ['ArrowUp in the hours', 1, '{ArrowUp}', '10:45', [0, 2]],
    ['ArrowDown in the minutes', 4, '{ArrowDown}', '09:44', [3, 5]],
    ['ArrowDown past midnight', 0, '{ArrowDown}{ArrowDown}', '07:45', [0, 2]],
    ['ArrowUp past the hour', 5, '{ArrowUp}'.repeat(16), '09:01', [3, 5]],
  ])('%s moves that part only and keeps it selected', async (_n, caret, keys, time, range) => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness initial="09:45" onChange={onChange} />);
    await user.click(input());
    input().setSelectionRange(caret, caret);
    await user.keyboard(keys);
    expect(input()).toHaveValue(time);
    expect(onChange).toHaveBeenLastCalledWith(time);
    expect([input().selectionStart, input().selectionEnd]).toEqual(range);
  });

  it('starts arrows from 00:00 when empty, and takes a new value from outside', async () => {
    const user = userEvent.setup();
    render(<Harness />);
    await user.click(input());
    await user.keyboard('{ArrowDown}');
    expect(input()).toHaveValue('23:00');
    fireEvent.click(screen.getByRole('button', { name: 'Reimposta' }));
    expect(input()).toHaveValue('18:45');
  });
});
