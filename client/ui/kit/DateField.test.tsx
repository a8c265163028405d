import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { DateField, stopAtRefusedField } from '.';

function Harness({
  initial = '',
  onChange,
}: {
  initial?: string;
  onChange: (value: string) => void;
}) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <DateField
        label="Data di nascita"
        value={value}
        helper="Come sul documento"
        error={value === '' ? 'Campo obbligatorio' : undefined}
        onChange={(next) => {
          onChange(next);
          setValue(next);
        }}
      />
      <button type="button" onClick={() => setValue('2024-02-29')}>
        Reimposta
      </button>
    </>
  );
}

const input = () => screen.getByRole('textbox', { name: 'Data di nascita' });

describe('DateField', () => {
  it('masks typed digits and passes on a real date', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    expect(input()).toHaveAttribute('placeholder', 'GG/MM/AAAA');
    expect(input()).toHaveAttribute('inputmode', 'numeric');
    await user.type(input(), '0503');
    expect(input()).toHaveValue('05/03');
    expect(onChange).not.toHaveBeenCalled();
    await user.type(input(), '2026');
    expect(input()).toHaveValue('05/03/2026');
    expect(onChange).toHaveBeenCalledExactlyOnceWith('2026-03-05');
    expect(screen.getByText('Come sul documento')).toBeInTheDocument();
  });

  it.each([
    ['a date that does not exist', '31022026', '31/02/2026'],
    ['an incomplete date, on leaving', '0503', '05/03'],
  ])('marks %s invalid, passes nothing on and keeps the text', async (_name, typed, shown) => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    await user.type(input(), typed);
    await user.tab();
    expect(input()).toHaveValue(shown);
    expect(input()).toHaveAttribute('aria-invalid', 'true');
    expect(input()).toHaveAccessibleDescription('Usa il formato GG/MM/AAAA');
    expect(screen.queryByText('Campo obbligatorio')).toBeNull();
    expect(screen.queryByText('Come sul documento')).toBeNull();
    expect(onChange).not.toHaveBeenCalled();
  });

  it('passes on the empty value when emptied, and a new outside value clears the mark', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness initial="2026-01-05" onChange={onChange} />);
    expect(input()).toHaveValue('05/01/2026');
    await user.clear(input());
    expect(onChange).toHaveBeenLastCalledWith('');
    expect(screen.getByText('Campo obbligatorio')).toBeInTheDocument();

    await user.type(input(), '99');
    await user.tab();
    expect(input()).toHaveAttribute('aria-invalid', 'true');
    await user.click(screen.getByRole('button', { name: 'Reimposta' }));
    expect(input()).toHaveValue('29/02/2024');
    expect(input()).not.toHaveAttribute('aria-invalid');
  });

  it('takes a date from the platform picker behind the calendar button', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    const { container } = render(<Harness onChange={onChange} />);
    const picker = container.querySelector<HTMLInputElement>('input[type="date"]');
    const showPicker = vi.fn();
    if (!picker) throw new Error('no picker');
    picker.showPicker = showPicker;
    await user.click(screen.getByRole('button', { name: 'Scegli data di nascita' }));
    expect(showPicker).toHaveBeenCalled();
    fireEvent.change(picker, { target: { value: '2026-12-24' } });
    expect(onChange).toHaveBeenCalledWith('2026-12-24');
    expect(input()).toHaveValue('24/12/2026');
  });
});

describe('a form holding a date box', () => {
  function FormHarness({ onSubmit }: { onSubmit: () => void }) {
    const [value, setValue] = useState('2026-01-05');
    return (
      <form
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          if (!stopAtRefusedField(event.currentTarget)) onSubmit();
        }}
      >
        <input aria-label="Email" type="email" defaultValue="not an address" required />
        <DateField label="Data di nascita" value={value} onChange={setValue} />
        <button type="submit">Salva</button>
      </form>
    );
  }

  it.each([
    ['a date that does not exist', true, '31022026'],
    ['an incomplete date', true, '0503'],
    ['a real date', false, '05032026'],
    ['no date', false, ''],
  ])('with %s, stops the submission: %s', async (_name, stopped, typed) => {
    const user = userEvent.setup();
    const onSubmit = vi.fn();
    render(<FormHarness onSubmit={onSubmit} />);
    await user.clear(input());
    // Enter in the box itself: it is not left (no blur) before the form is submitted.
    // The browser's own check of the e-mail box does not stop the form.
    await user.type(input(), `${typed}{Enter}`);
    expect(onSubmit).toHaveBeenCalledTimes(stopped ? 0 : 1);
    if (stopped) {
      expect(input()).toHaveFocus();
      expect(input()).toHaveAttribute('aria-invalid', 'true');
      expect(input()).toHaveAccessibleDescription('Usa il formato GG/MM/AAAA');
    }
  });
});
