import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { delay, HttpResponse } from 'msw';
import { describe, expect, it, vi } from 'vitest';
import { installMockServer } from '../../test/msw';
import { answer, refusal, renderPeople } from '../testSupport';
import { EmployeeDialog } from './EmployeeDialog';
import { testEmployee } from '../testEmployees';
import type { Employee } from './types';

installMockServer();

const LOOKUPS = [
  {
    id: 'l1',
    code: 'job_titles',
    name: 'Ruoli',
    description: null,
    isSystem: true,
    items: [
      { id: 'i1', label: 'Barista', isActive: true },
      { id: 'i2', label: 'Cassiere', isActive: false },
      { id: 'i3', label: 'Cuoco', isActive: true },
    ],
  },
];

function openDialog(employee: Employee | null, options: Parameters<typeof renderPeople>[1] = {}) {
  const onSaved = vi.fn();
  const onClose = vi.fn();
  answer('get', '/lookups', LOOKUPS);
  renderPeople(
    <EmployeeDialog open employee={employee} onSaved={onSaved} onClose={onClose} />,
    options,
  );
  const dialog = screen.getByRole('dialog');
  return { dialog: within(dialog), onSaved, onClose };
}

const ASSIGNED = testEmployee({
  id: 'e9',
  employeeCode: 'M009',
  firstName: 'Luca',
  lastName: 'Bianchi',
  jobTitle: 'Cassiere',
  hasPin: true,
  // s3 is a deactivated location: no checkbox, but the assignment stays.
  storeIds: ['s3', 's1'],
  storeNames: ['Chiuso', 'Milano Centro'],
});

describe('EmployeeDialog', () => {
  it('edits with an empty PIN: no pin key, kept locations and the job title not in the list', async () => {
    const user = userEvent.setup();
    const patches = answer('patch', '/companies/c1/employees/e9', {
      ...ASSIGNED,
      storeIds: ['s3', 's1', 's2'],
    });
    const { dialog, onSaved, onClose } = openDialog(ASSIGNED);

    expect(dialog.getByRole('heading', { name: 'Modifica dipendente' })).toBeInTheDocument();
    const role = dialog.getByLabelText('Ruolo / mansione');
    await waitFor(() => {
      expect(
        within(role)
          .getAllByRole('option')
          .map((o) => o.textContent),
      ).toEqual(['Non impostato', 'Barista', 'Cuoco', 'Cassiere (non in lista)']);
    });
    expect(role).toHaveValue('Cassiere');
    const pin = dialog.getByLabelText('PIN timbrature');
    expect(pin).toHaveValue('');
    expect(pin).toHaveAttribute('placeholder', '••••');
    expect(
      dialog.getByText('Lascia vuoto per non cambiare. Compila per sostituirlo.'),
    ).toBeInTheDocument();
    expect(dialog.getAllByRole('checkbox').map((c) => c.parentElement?.textContent)).toEqual([
      'Milano Centro (MI-01)',
      'Torino (TO-01)',
    ]);

    await user.type(pin, '   ');
    await user.click(dialog.getByRole('checkbox', { name: 'Torino (TO-01)' }));
    await user.click(dialog.getByRole('button', { name: 'Salva dipendente' }));

    await waitFor(() => {
      expect(onClose).toHaveBeenCalled();
    });
    const body = patches[0]?.body as Record<string, unknown>;
    expect(body).not.toHaveProperty('pin');
    expect(body).toMatchObject({ jobTitle: 'Cassiere', storeIds: ['s3', 's1', 's2'] });
    expect(onSaved).toHaveBeenCalledWith(expect.objectContaining({ id: 'e9' }));
  });

  it('creates with the typed values and a null PIN when the box is empty', async () => {
    const user = userEvent.setup();
    const posts = answer('post', '/companies/c1/employees', { id: 'new', firstName: 'Sara' });
    const { dialog, onSaved } = openDialog(null);
    expect(dialog.getByRole('heading', { name: 'Nuovo dipendente' })).toBeInTheDocument();
    expect(dialog.getByLabelText('PIN timbrature')).toHaveAttribute('placeholder', '1234');
    expect(dialog.getByText('Minimo 4 caratteri.')).toBeInTheDocument();

    await user.type(dialog.getByLabelText('Codice dipendente'), ' M010 ');
    await user.type(dialog.getByLabelText('Codice INPS'), 'ab12');
    await user.type(dialog.getByLabelText('Nome'), 'Sara');
    await user.type(dialog.getByLabelText('Cognome'), 'Gialli');
    await waitFor(() => {
      expect(dialog.getByRole('option', { name: 'Cuoco' })).toBeInTheDocument();
    });
    await user.selectOptions(dialog.getByLabelText('Ruolo / mansione'), 'Cuoco');
    await user.type(dialog.getByLabelText('Data assunzione'), '01032024');
    await user.click(dialog.getByRole('checkbox', { name: 'Milano Centro (MI-01)' }));
    await user.click(dialog.getByRole('button', { name: 'Salva dipendente' }));

    await waitFor(() => {
      expect(onSaved).toHaveBeenCalled();
    });
    expect(posts[0]?.body).toEqual({
      employeeCode: 'M010',
      inpsCode: 'AB12',
      firstName: 'Sara',
      lastName: 'Gialli',
      email: null,
      phone: null,
      jobTitle: 'Cuoco',
      hiredAt: '2024-03-01',
      status: 'active',
      storeIds: ['s1'],
      pin: null,
    });
  });

  it.each([
    ['the server’s message', refusal(422, 'Il ruolo è obbligatorio.'), 'Il ruolo è obbligatorio.'],
    ['the unreachable server', HttpResponse.error(), 'Impossibile contattare il server.'],
  ])('on a failed save shows %s and keeps every typed value', async (_case, reply, message) => {
    const user = userEvent.setup();
    answer('post', '/companies/c1/employees', reply);
    const { dialog, onSaved, onClose } = openDialog(null);
    await user.type(dialog.getByLabelText('Nome'), 'Sara');
    await user.type(dialog.getByLabelText('PIN timbrature'), '12');
    await user.click(dialog.getByRole('button', { name: 'Salva dipendente' }));

    expect(await dialog.findByRole('alert')).toHaveTextContent(message);
    expect(dialog.getByLabelText('Nome')).toHaveValue('Sara');
    expect(dialog.getByLabelText('PIN timbrature')).toHaveValue('12');
    expect(dialog.getByRole('button', { name: 'Salva dipendente' })).toBeEnabled();
    expect(onSaved).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    ['on edit, keeping the old date', ASSIGNED, 'patch', '/companies/c1/employees/e9'],
    ['on create', null, 'post', '/companies/c1/employees'],
  ] as const)(
    'sends nothing with a date that does not exist %s, and focuses the box',
    async (_case, employee, method, path) => {
      const user = userEvent.setup();
      const sent = answer(method, path, { id: 'e9' });
      const { dialog, onSaved, onClose } = openDialog(employee);
      const hired = dialog.getByLabelText('Data assunzione');
      await user.clear(hired);
      await user.type(hired, '31022026');
      await user.click(dialog.getByRole('button', { name: 'Salva dipendente' }));

      expect(hired).toHaveFocus();
      expect(hired).toHaveValue('31/02/2026');
      expect(hired).toHaveAccessibleDescription('Usa il formato GG/MM/AAAA');
      expect(sent).toHaveLength(0);
      expect(onSaved).not.toHaveBeenCalled();
      expect(onClose).not.toHaveBeenCalled();
    },
  );

  it('limits each text box to the length the server keeps', () => {
    const { dialog } = openDialog(null);
    const limits = Object.fromEntries(
      [
        'Codice dipendente',
        'Codice INPS',
        'Nome',
        'Cognome',
        'Email',
        'Telefono',
        'PIN timbrature',
      ].map((label) => [label, dialog.getByLabelText(label).getAttribute('maxlength')]),
    );
    expect(limits).toEqual({
      'Codice dipendente': '50',
      'Codice INPS': '50',
      Nome: '100',
      Cognome: '100',
      Email: '254',
      Telefono: '50',
      'PIN timbrature': '64',
    });
  });

  it('disables both buttons and says "Salvataggio…" while saving', async () => {
    const user = userEvent.setup();
    answer('post', '/companies/c1/employees', async () => {
      await delay(100);
      return { id: 'x' };
    });
    const { dialog, onSaved } = openDialog(null);
    await user.click(dialog.getByRole('button', { name: 'Salva dipendente' }));
    expect(dialog.getByRole('button', { name: 'Salvataggio…' })).toBeDisabled();
    expect(dialog.getByRole('button', { name: 'Annulla' })).toBeDisabled();
    await waitFor(() => {
      expect(onSaved).toHaveBeenCalled();
    });
  });

  it('says when there is no active location and still opens without the job-title list', () => {
    answer('get', '/lookups', refusal(500, 'Liste non disponibili'));
    renderPeople(<EmployeeDialog open employee={null} onSaved={vi.fn()} onClose={vi.fn()} />, {
      stores: [{ id: 's3', name: 'Chiuso', code: 'OLD', isActive: false }],
    });
    expect(screen.getByText('Nessuno store attivo.')).toBeInTheDocument();
    const role = screen.getByLabelText('Ruolo / mansione');
    expect(
      within(role)
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(['Non impostato']);
  });

  it('does nothing on submit without an active company', async () => {
    const user = userEvent.setup();
    const posts = answer('post', '/companies/c1/employees', {});
    const { dialog, onSaved } = openDialog(null, { company: false });
    await user.click(dialog.getByRole('button', { name: 'Salva dipendente' }));
    expect(posts).toHaveLength(0);
    expect(onSaved).not.toHaveBeenCalled();
  });
});
