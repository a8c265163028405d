import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installMockServer } from '../../test/msw';
import { answer, refusal, renderRecords } from '../testSupport';
import { ActivitiesPage } from './ActivitiesPage';

installMockServer();
beforeEach(() => {
  // Sunday 15 March 2026; March starts on a Sunday.
  vi.useFakeTimers({ toFake: ['Date'], now: new Date(2026, 2, 15, 10) });
});
afterEach(() => {
  vi.useRealTimers();
});

const year = (y: number) => ({
  id: String(y),
  label: String(y),
  start: `${String(y)}-01-01`,
  end: `${String(y)}-12-31`,
  status: 'open' as const,
});

const record = (id: string, dueDate: string, priority: string, isDone = false) => ({
  id,
  companyId: 'c1',
  title: `Attività ${id}`,
  description: null,
  dueDate,
  priority,
  assignee: id === 'h' ? 'Anna Ricci' : null,
  isDone,
  createdAt: '2026-03-01T09:00:00.000Z',
  updatedAt: '2026-03-01T09:00:00.000Z',
  completedAt: null,
});

// Five on 10 March (in server order), an unknown priority and an unreadable date.
const ACTIVITIES = [
  record('m1', '2026-03-10', 'medium'),
  record('dh', '2026-03-10', 'high', true),
  record('l', '2026-03-10', 'low'),
  record('m2', '2026-03-10', 'medium'),
  record('h', '2026-03-10', 'high'),
  record('u', '2026-03-20', 'urgent'),
  record('x', 'domani', 'low'),
];

function renderPage(role = 'owner') {
  return renderRecords(<ActivitiesPage />, {
    role,
    workspace: { activeFiscalYearId: '2026', activeFiscalYear: year(2026) },
  });
}

const user = () => userEvent.setup();

describe('ActivitiesPage list', () => {
  it('loads the fiscal year of the company and lists every activity in server order', async () => {
    const loads = answer('get', '/activities', ACTIVITIES);
    renderPage();
    const rows = await screen.findAllByRole('listitem');
    expect(rows.map((row) => within(row).getAllByRole('button')[0]?.textContent)).toEqual([
      'Attività m110 mar 2026 · Non assegnato',
      'Attività dh10 mar 2026 · Non assegnato',
      'Attività l10 mar 2026 · Non assegnato',
      'Attività m210 mar 2026 · Non assegnato',
      'Attività h10 mar 2026 · Anna Ricci',
      'Attività u20 mar 2026 · Non assegnato',
      'Attività xdomani · Non assegnato',
    ]);
    expect(within(rows[5] as HTMLElement).getByText('urgent')).toBeInTheDocument();
    expect(screen.getByRole('checkbox', { name: 'Completa Attività dh' })).toBeChecked();
    expect(screen.getByText('Esercizio 2026')).toBeInTheDocument();
    expect([...(loads[0]?.url.searchParams ?? [])]).toEqual([
      ['companyId', 'c1'],
      ['from', '2026-01-01'],
      ['to', '2026-12-31'],
    ]);
  });

  it('switches done at once and puts it back with the message when the server refuses', async () => {
    const loads = answer('get', '/activities', ACTIVITIES);
    let refuse: (reply: Response) => void = () => undefined;
    const patches = answer(
      'patch',
      '/activities/:id',
      () =>
        new Promise<Response>((resolve) => {
          refuse = resolve;
        }),
    );
    renderPage('viewer');
    const box = await screen.findByRole('checkbox', { name: 'Completa Attività m1' });
    await user().click(box);
    expect(box).toBeChecked();
    await waitFor(() => {
      expect(patches).toHaveLength(1);
    });
    expect(patches[0]?.url.pathname).toBe('/api/v1/activities/m1');
    expect(patches[0]?.body).toEqual({ isDone: true });
    refuse(refusal(403, 'Non hai i permessi per questa operazione.'));
    expect(await screen.findByRole('alert')).toHaveTextContent(
      "Impossibile aggiornare l'attività. Riprova.",
    );
    expect(box).not.toBeChecked();
    expect(loads).toHaveLength(1);
  });

  it('keeps a switch the server accepted without loading again', async () => {
    const loads = answer('get', '/activities', ACTIVITIES);
    answer('patch', '/activities/:id', { ...ACTIVITIES[1], isDone: false });
    renderPage();
    const box = await screen.findByRole('checkbox', { name: 'Completa Attività dh' });
    await user().click(box);
    await waitFor(() => {
      expect(box).not.toBeChecked();
    });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(loads).toHaveLength(1);
  });

  it('shows a failed load with Riprova, and an answer of the wrong shape as an error', async () => {
    answer('get', '/activities', (call) =>
      call === 1 ? refusal(500, 'Errore del server.') : { items: [] },
    );
    renderPage();
    expect(await screen.findByText('Impossibile caricare le attività')).toBeInTheDocument();
    expect(screen.getByText('Errore del server.')).toBeInTheDocument();
    await user().click(screen.getByRole('button', { name: 'Riprova' }));
    expect(await screen.findByText('Risposta del server non valida.')).toBeInTheDocument();
  });
});

describe('ActivitiesPage calendar', () => {
  async function openCalendar() {
    answer('get', '/activities', ACTIVITIES);
    const view = renderPage();
    await screen.findAllByRole('listitem');
    await user().click(screen.getByRole('button', { name: 'Calendario' }));
    return view;
  }

  const cellOf = (label: string) => {
    const cell = screen
      .getByRole('button', { name: `Crea attività il ${label}` })
      .closest('[role="gridcell"]');
    if (!(cell instanceof HTMLElement)) throw new Error(`no cell ${label}`);
    return within(cell);
  };

  it('shows three chips of a busy day in day order and the rest in the day dialog', async () => {
    await openCalendar();
    expect(screen.getByRole('heading', { name: 'Marzo 2026' })).toBeInTheDocument();
    expect(screen.getAllByRole('gridcell')).toHaveLength(42);
    const busy = cellOf('10 mar 2026');
    expect(busy.getByText('5')).toBeInTheDocument();
    expect(
      busy
        .getAllByRole('button')
        .slice(1, 4)
        .map((chip) => chip.getAttribute('title')),
    ).toEqual(['Attività h', 'Attività l', 'Attività m1']);
    await user().click(busy.getByRole('button', { name: '+2 altre' }));

    const dialog = within(await screen.findByRole('dialog', { name: 'Attività del 10 mar 2026' }));
    expect(dialog.getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      'Attività hAnna Ricci · Alta',
      'Attività lNon assegnato · Bassa',
      'Attività m1Non assegnato · Media',
      'Attività m2Non assegnato · Media',
      'Attività dhNon assegnato · Alta',
    ]);
    await user().click(dialog.getByRole('button', { name: 'Nuova attività' }));
    const creation = within(await screen.findByRole('dialog', { name: 'Nuova attività' }));
    expect(creation.getByLabelText('Scadenza')).toHaveValue('10/03/2026');
    expect(screen.queryByRole('dialog', { name: /Attività del/ })).toBeNull();
  });

  it('creates on a neighbouring month’s day with that date', async () => {
    await openCalendar();
    // March 2026 starts on a Sunday: the grid opens with six February days.
    await user().click(screen.getByRole('button', { name: 'Crea attività il 23 feb 2026' }));
    const creation = within(await screen.findByRole('dialog', { name: 'Nuova attività' }));
    expect(creation.getByLabelText('Scadenza')).toHaveValue('23/02/2026');
  });

  it('moves by month, back to today, and to the month of a newly chosen fiscal year', async () => {
    const view = await openCalendar();
    await user().click(screen.getByRole('button', { name: 'Mese successivo' }));
    await user().click(screen.getByRole('button', { name: 'Mese successivo' }));
    expect(screen.getByRole('heading', { name: 'Maggio 2026' })).toBeInTheDocument();
    await user().click(screen.getByRole('button', { name: 'Oggi' }));
    expect(screen.getByRole('heading', { name: 'Marzo 2026' })).toBeInTheDocument();

    for (const [id, fiscalYear, title] of [
      ['2025', year(2025), 'Dicembre 2025'],
      ['all', null, 'Dicembre 2025'],
      ['2027', year(2027), 'Gennaio 2027'],
      ['2026', year(2026), 'Marzo 2026'],
    ] as const) {
      act(() => {
        view.changeWorkspace({ activeFiscalYearId: id, activeFiscalYear: fiscalYear });
      });
      expect(await screen.findByRole('heading', { name: title })).toBeInTheDocument();
    }
  });
});

describe('NewActivityDialog on the page', () => {
  it('sends the trimmed form, keeps it on failure and reloads the list after creating', async () => {
    const loads = answer('get', '/activities', []);
    const posts = answer('post', '/activities', (call) =>
      call === 1
        ? refusal(422, 'La priorità deve essere alta (high), media (medium) o bassa (low).')
        : record('new', '2026-03-15', 'high'),
    );
    renderPage();
    expect(
      await screen.findByText('Nessuna attività per il contesto selezionato.'),
    ).toBeInTheDocument();
    await user().click(screen.getByRole('button', { name: 'Nuova attività' }));
    const dialog = within(await screen.findByRole('dialog', { name: 'Nuova attività' }));
    expect(dialog.getByLabelText('Società')).toHaveValue('c1');
    expect(dialog.getByLabelText('Scadenza')).toHaveValue('15/03/2026');
    expect(dialog.getByLabelText('Priorità')).toHaveValue('medium');
    await user().selectOptions(dialog.getByLabelText('Società'), 'c2');
    await user().type(dialog.getByLabelText('Titolo'), '  Richiamare il fornitore ');
    await user().selectOptions(dialog.getByLabelText('Priorità'), 'high');
    await user().type(dialog.getByLabelText('Responsabile'), '   ');
    await user().click(dialog.getByRole('button', { name: 'Crea attività' }));

    expect(await dialog.findByRole('alert')).toHaveTextContent('La priorità deve essere alta');
    expect(dialog.getByLabelText('Titolo')).toHaveValue('  Richiamare il fornitore ');
    expect(dialog.getByLabelText('Società')).toHaveValue('c2');
    expect(posts[0]?.body).toEqual({
      companyId: 'c2',
      title: 'Richiamare il fornitore',
      dueDate: '2026-03-15',
      priority: 'high',
      assignee: null,
    });

    await user().click(dialog.getByRole('button', { name: 'Crea attività' }));
    await waitFor(() => {
      expect(screen.queryByRole('dialog')).toBeNull();
    });
    await waitFor(() => {
      expect(loads).toHaveLength(2);
    });
  });
});
