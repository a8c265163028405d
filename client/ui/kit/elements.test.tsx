import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { Button, Field, ScopeBadge, TextInput, Toggle } from '.';

describe('ScopeBadge', () => {
  it.each([
    ['platform', 'Piattaforma', 'ui-badge--info'],
    ['store', 'Store', 'ui-badge--neutral'],
    ['company', 'Società', 'ui-badge--accent'],
    ['anything', 'Società', 'ui-badge--accent'],
  ])('%s → %s', (scope, text, variant) => {
    render(<ScopeBadge scope={scope} />);
    expect(screen.getByText(text)).toHaveClass('ui-badge', variant);
  });
});

describe('Toggle', () => {
  it('is a labelled switch that asks for the opposite value', async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    const { rerender } = render(
      <Toggle
        checked={false}
        onChange={onChange}
        label="Timbratura da app"
        description="Consente la timbratura dal telefono"
      />,
    );
    const toggle = screen.getByRole('switch', { name: 'Timbratura da app' });
    expect(toggle).toHaveAttribute('aria-checked', 'false');
    expect(toggle).toHaveAccessibleDescription('Consente la timbratura dal telefono');
    await user.click(toggle);
    expect(onChange).toHaveBeenLastCalledWith(true);

    rerender(<Toggle checked onChange={onChange} label="Timbratura da app" disabled />);
    expect(screen.getByRole('switch')).toHaveAttribute('aria-checked', 'true');
    await user.click(screen.getByRole('switch'));
    expect(onChange).toHaveBeenCalledTimes(1);
  });
});

describe('Field and Button', () => {
  it('labels its control and describes it with the error in place of the hint', () => {
    const { rerender } = render(
      <Field label="Importo" hint="In euro">
        <TextInput />
      </Field>,
    );
    const input = screen.getByRole('textbox', { name: 'Importo' });
    expect(input).toHaveAccessibleDescription('In euro');
    expect(input).not.toHaveAttribute('aria-invalid');
    rerender(
      <Field label="Importo" hint="In euro" error="Importo non valido.">
        <TextInput />
      </Field>,
    );
    expect(input).toHaveAccessibleDescription('Importo non valido.');
    expect(input).toHaveAttribute('aria-invalid', 'true');
    expect(screen.queryByText('In euro')).toBeNull();
  });

  it('does not submit a form unless asked to', async () => {
    const user = userEvent.setup();
    const onSubmit = vi.fn((event: SubmitEvent) => {
      event.preventDefault();
    });
    render(
      <form onSubmit={(event) => onSubmit(event.nativeEvent)}>
        <Button>Anteprima</Button>
        <Button type="submit">Salva</Button>
      </form>,
    );
    await user.click(screen.getByRole('button', { name: 'Anteprima' }));
    expect(onSubmit).not.toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'Salva' }));
    expect(onSubmit).toHaveBeenCalledTimes(1);
  });
});
