import { HttpResponse } from 'msw';
import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { installMockServer } from '../../test/msw';
import { testRealtime } from '../../test/harness';
import { answer, refusal, renderPeople } from '../testSupport';
import { DIRECTORY_REFRESH_MS, StaffDirectoryPage } from './StaffDirectoryPage';

installMockServer();

const EMPLOYEES = '/companies/c1/employees';

const staff = [
  {
    id: 'e1',
    employeeCode: 'M001',
    firstName: 'Luca',
    lastName: 'Bianchi',
    email: 'luca@bar.it',
    phone: '+39 333 1',
    jobTitle: 'Barista',
    hiredAt: '2024-03-05',
    status: 'active',
    storeIds: ['s1'],
    storeNames: ['Milano', 'Torino'],
    hasPin: true,
  },
  // A partial answer: null names, no contacts, no locations, no PIN flag.
  { id: 'e2', employeeCode: 'M002', firstName: null, lastName: null, status: 'active' },
  {
    id: 'e3',
    employeeCode: 'M003',
    firstName: 'Anna',
    lastName: 'Verdi',
    status: 'suspended',
    storeNames: [],
    hasPin: true,
  },
];

const cardOf = (name: string) => {
  const article = screen.getByRole('button', { name }).closest('article');
  if (!article) throw new Error(`no card for ${name}`);
  return within(article);
};
const countLine = () => screen.getByText(/^\d+ di \d+$/).textContent;

describe('StaffDirectoryPage', () => {
  it('shows counters, the count line and cards with every fallback', async () => {
    answer('get', EMPLOYEES, staff);
    renderPeople(<StaffDirectoryPage />);
    expect(await screen.findByRole('button', { name: 'Luca Bianchi' })).toBeInTheDocument();

    const counter = (label: string) =>
      screen.getAllByText(label).find((el) => el.classList.contains('ui-counter__label'))
        ?.nextElementSibling?.textContent;
    expect([counter('Dipendenti'), counter('Attivi'), counter('PIN configurato')]).toEqual([
      '3',
      '2',
      '2',
    ]);
    expect(countLine()).toBe('2 di 2');

    const luca = cardOf('Luca Bianchi');
    // Texts a narrow card cuts with "…" carry the whole text as their tooltip.
    for (const text of ['Barista · M001', 'Milano, Torino']) {
      expect(luca.getByText(text)).toHaveAttribute('title', text);
    }
    expect(luca.getByRole('button', { name: 'Luca Bianchi' })).toHaveAttribute(
      'title',
      'Luca Bianchi',
    );
    expect(luca.getByText('PIN configurato')).toBeInTheDocument();
    expect(luca.getByText('Assunto 05 mar 2024')).toBeInTheDocument();
    expect(luca.getByText('LB')).toBeInTheDocument();

    const nameless = cardOf('—');
    for (const text of [
      'Ruolo non impostato · M002',
      'Email non impostata',
      'Telefono non impostato',
      'Nessuna sede',
      'PIN assente',
      'Attivo',
    ]) {
      expect(nameless.getByText(text)).toBeInTheDocument();
    }
    expect(screen.queryByText('Anna Verdi')).not.toBeInTheDocument();
  });

  it('filters by status and search, and says why nothing is shown', async () => {
    const user = userEvent.setup();
    answer('get', EMPLOYEES, staff);
    renderPeople(<StaffDirectoryPage />);
    await screen.findByRole('button', { name: 'Luca Bianchi' });
    const filter = screen.getByRole('group', { name: 'Filtro stato dipendenti' });
    const search = screen.getByRole('searchbox', { name: 'Cerca dipendente' });
    expect(search).toHaveAttribute('placeholder', 'Cerca nome, codice, ruolo, sede…');
    expect(within(filter).getByRole('button', { name: 'Attivi' })).toHaveAttribute(
      'aria-pressed',
      'true',
    );

    await user.click(within(filter).getByRole('button', { name: 'Tutti' }));
    expect(countLine()).toBe('3 di 3');
    expect(screen.getByRole('button', { name: 'Anna Verdi' })).toBeInTheDocument();
    expect(cardOf('Anna Verdi').getByText('Sospeso')).toBeInTheDocument();

    // "mi" matches Luca only through the location "Milano".
    await user.type(search, 'mi');
    expect(countLine()).toBe('1 di 3');
    expect(screen.getByRole('button', { name: 'Luca Bianchi' })).toBeInTheDocument();

    await user.type(search, 'xyz');
    expect(screen.getByText('Nessun dipendente trovato')).toBeInTheDocument();
    expect(screen.getByText('Modifica la ricerca.')).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Nuovo dipendente' })).toHaveLength(1);
  });

  it('invites switching to "Tutti" when no employee is active', async () => {
    answer('get', EMPLOYEES, [staff[2]]);
    renderPeople(<StaffDirectoryPage />);
    expect(
      await screen.findByText(
        'Nessun dipendente attivo. Passa a “Tutti” per vedere sospesi e archiviati.',
      ),
    ).toBeInTheDocument();
    // The empty state offers "Nuovo dipendente" to administrators, beside the header's.
    expect(screen.getAllByRole('button', { name: 'Nuovo dipendente' })).toHaveLength(2);
  });

  it('shows the load error with "Riprova", then keeps the list when a later load fails', async () => {
    const user = userEvent.setup();
    const calls = answer('get', EMPLOYEES, (call) =>
      call === 2 ? staff : refusal(500, 'Archivio non disponibile'),
    );
    renderPeople(<StaffDirectoryPage />);
    expect(await screen.findByText('Impossibile caricare lo staff')).toBeInTheDocument();
    expect(screen.getByText('Archivio non disponibile')).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Riprova' }));
    await screen.findByRole('button', { name: 'Luca Bianchi' });

    await user.click(screen.getByRole('button', { name: 'Aggiorna' }));
    await waitFor(() => {
      expect(calls).toHaveLength(3);
    });
    await waitFor(() => {
      expect(screen.getByRole('button', { name: 'Aggiorna' })).toBeEnabled();
    });
    expect(screen.getByRole('button', { name: 'Luca Bianchi' })).toBeInTheDocument();
    expect(screen.queryByText('Archivio non disponibile')).not.toBeInTheDocument();
  });

  it('reloads on employee and location events and on resync, not on other kinds', async () => {
    const realtime = testRealtime();
    const calls = answer('get', EMPLOYEES, staff);
    renderPeople(<StaffDirectoryPage />, { realtime: realtime.value });
    await screen.findByRole('button', { name: 'Luca Bianchi' });
    expect(calls).toHaveLength(1);

    for (const [kind, expected] of [
      ['employee.changed', 2],
      ['store.changed', 3],
      ['$resync', 4],
      ['shift.changed', 4],
    ] as const) {
      act(() => {
        realtime.emit(kind);
      });
      await waitFor(() => {
        expect(calls).toHaveLength(expected);
      });
    }
  });

  it('reloads every 60 seconds while open, and stops when closed', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      const calls = answer('get', EMPLOYEES, staff);
      const view = renderPeople(<StaffDirectoryPage />);
      await screen.findByRole('button', { name: 'Luca Bianchi' });
      await act(() => vi.advanceTimersByTimeAsync(DIRECTORY_REFRESH_MS - 1000));
      expect(calls).toHaveLength(1);
      await act(() => vi.advanceTimersByTimeAsync(1000));
      await waitFor(() => {
        expect(calls).toHaveLength(2);
      });
      view.unmount();
      await act(() => vi.advanceTimersByTimeAsync(DIRECTORY_REFRESH_MS * 2));
      expect(calls).toHaveLength(2);
    } finally {
      vi.useRealTimers();
    }
  });

  it('asks for a company when none is active, without calling the server', () => {
    renderPeople(<StaffDirectoryPage />, { company: false });
    expect(screen.getByText('Nessuna società selezionata')).toBeInTheDocument();
    expect(screen.getByText('Seleziona una società per vedere lo staff.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Nuovo dipendente' })).toBeDisabled();
  });

  it('lets a manager look but not change', async () => {
    answer('get', EMPLOYEES, staff);
    renderPeople(<StaffDirectoryPage />, { role: 'manager' });
    await screen.findByRole('button', { name: 'Luca Bianchi' });
    expect(screen.getByRole('button', { name: 'Nuovo dipendente' })).toBeDisabled();
    expect(cardOf('Luca Bianchi').getByRole('button', { name: 'Modifica' })).toBeDisabled();
  });

  it('opens the employee record from the name', async () => {
    const user = userEvent.setup();
    answer('get', EMPLOYEES, [{ ...staff[0], id: 'a/b' }]);
    renderPeople(<StaffDirectoryPage />, { path: '/staff' });
    await user.click(await screen.findByRole('button', { name: 'Luca Bianchi' }));
    expect(screen.getByTestId('location')).toHaveTextContent('/staff/a%2Fb');
  });

  it('brings an edited employee into view and marks the card once the reload has it', async () => {
    const user = userEvent.setup();
    const loads = answer('get', EMPLOYEES, staff);
    const saves = answer('patch', `${EMPLOYEES}/e1`, { ...staff[0], jobTitle: 'Capo barista' });
    renderPeople(<StaffDirectoryPage />);
    await screen.findByRole('button', { name: 'Luca Bianchi' });
    const cell = () =>
      cardOf('Luca Bianchi')
        .getByRole('button', { name: 'Modifica' })
        .closest('.ui-card-list__cell');
    expect(cell()).not.toHaveClass('is-marked');
    await user.click(cardOf('Luca Bianchi').getByRole('button', { name: 'Modifica' }));
    const dialog = within(await screen.findByRole('dialog'));
    await user.click(dialog.getByRole('button', { name: /^Salva/ }));
    await waitFor(() => {
      expect(loads).toHaveLength(2);
    });
    expect(saves).toHaveLength(1);
    await waitFor(() => {
      expect(cell()).toHaveClass('is-marked');
    });
    expect(document.querySelectorAll('.is-marked')).toHaveLength(1);
  });

  it('shows an answer that is not a list as a failed load, without counters', async () => {
    answer('get', EMPLOYEES, { unexpected: true });
    renderPeople(<StaffDirectoryPage />);
    expect(await screen.findByText('Impossibile caricare lo staff')).toBeInTheDocument();
    expect(screen.getByText('Risposta del server non valida.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Riprova' })).toBeInTheDocument();
    expect(screen.queryByText('Dipendenti')).not.toBeInTheDocument();
    expect(screen.queryByText('0 di 0')).not.toBeInTheDocument();
  });

  it('says the server cannot be reached, not the browser’s words', async () => {
    answer('get', EMPLOYEES, HttpResponse.error());
    renderPeople(<StaffDirectoryPage />);
    expect(await screen.findByText('Impossibile contattare il server.')).toBeInTheDocument();
  });
});

describe('StaffDirectoryPage with a long list', () => {
  it('draws only the cards near the visible part, keeps the full height, and searches all', async () => {
    const user = userEvent.setup();
    answer(
      'get',
      EMPLOYEES,
      Array.from({ length: 900 }, (_, index) => ({
        id: `g${String(index)}`,
        employeeCode: `G${String(index).padStart(3, '0')}`,
        firstName: 'Nome',
        lastName: `Numero ${String(index)}`,
        status: 'active',
      })),
    );
    renderPeople(<StaffDirectoryPage />);
    const cards = () => document.querySelectorAll('.staff-card').length;
    await screen.findByRole('button', { name: 'Nome Numero 0' });
    expect(countLine()).toBe('900 di 900');
    expect(cards()).toBeGreaterThan(0);
    expect(cards()).toBeLessThan(100);
    const grid = document.querySelector<HTMLElement>('.ui-card-list');
    expect(Number.parseFloat(grid?.style.paddingBottom ?? '')).toBeGreaterThan(10_000);

    // The search reaches every record, drawn or not.
    await user.type(screen.getByRole('searchbox', { name: 'Cerca dipendente' }), 'numero 899');
    await waitFor(() => {
      expect(countLine()).toBe('1 di 900');
    });
    expect(screen.getByRole('button', { name: 'Nome Numero 899' })).toBeInTheDocument();
  });
});
