import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { HttpResponse } from 'msw';
import { useLocation } from 'react-router';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { RESYNC_KIND } from '../../core/data';
import { installMockServer } from '../../test/msw';
import { renderInApp, testCompany, testRealtime, testWorkspace } from '../../test/harness';
import { answer, refusal } from '../testSupport';
import { StaffRequestsPage } from './StaffRequestsPage';

installMockServer();

beforeAll(() => {
  vi.stubEnv('TZ', 'Europe/Rome');
});
afterAll(() => {
  vi.unstubAllEnvs();
});

const YEAR = { id: '2026', label: '2026', start: '2026-01-01', end: '2026-12-31', status: 'open' };

const pending = {
  id: 'r1',
  employeeName: 'Giulia Bianchi',
  employeeCode: 'BC-001',
  requestType: 'overtime',
  status: 'pending',
  reason: 'Inventario',
  startDate: '2026-03-02',
  endDate: null,
  amountCents: 0,
  overtimeMinutes: 125,
  messageCount: 1,
  createdAt: '2026-03-02T08:00:00.000Z',
  reviewNote: null,
  reviewedByName: null,
  reviewedAt: null,
};
const odd = {
  id: 'r2',
  employeeName: 'Nulla Ovunque',
  employeeCode: 'BC-9',
  requestType: 'sabbatical',
  status: 'escalated',
  reason: 'Anno sabbatico',
  amountCents: 150000,
  createdAt: '2026-03-05T08:00:00.000Z',
};
const approved = {
  ...pending,
  id: 'r3',
  requestType: 'vacation',
  status: 'approved',
  overtimeMinutes: null,
  startDate: '2026-04-10',
  endDate: '2026-04-14',
  reviewNote: 'Buone vacanze',
  reviewedByName: 'Marco Responsabile',
  reviewedAt: '2026-03-03T10:00:00.000Z',
};

function detailOf(request: object, messages: object[] = []) {
  return { request, messages };
}

function LocationSearch() {
  const location = useLocation();
  return <output data-testid="search">{location.search}</output>;
}

function show(path = '/staff-requests') {
  const realtime = testRealtime();
  const workspace = testWorkspace({
    companies: [testCompany('c1', 'Bar Centrale')],
    activeCompanyId: 'c1',
    activeFiscalYear: YEAR as never,
  });
  const view = renderInApp(
    <>
      <StaffRequestsPage />
      <LocationSearch />
    </>,
    { path, workspace, realtime: realtime.value },
  );
  return { ...view, realtime };
}

const listRows = () =>
  within(screen.getByRole('list', { name: 'Richieste' }))
    .getAllByRole('listitem')
    .map((row) => row.textContent);

describe('StaffRequestsPage', () => {
  it('asks for pending requests of the fiscal year, then for every one with "Tutte"', async () => {
    const lists = answer('get', '/companies/c1/staff-requests', (call) =>
      call === 1 ? [pending] : [pending, odd, approved],
    );
    show();
    await screen.findByText('Giulia Bianchi');
    expect(screen.getByRole('combobox', { name: 'Stato richiesta' })).toHaveValue('pending');
    expect(screen.getByText('Esercizio 2026')).toBeInTheDocument();

    await userEvent.selectOptions(screen.getByRole('combobox', { name: 'Stato richiesta' }), 'all');
    await screen.findByText('Nulla Ovunque');
    expect(lists.map((request) => new URL(request.url).search)).toEqual([
      '?status=pending&from=2026-01-01&to=2026-12-31',
      '?from=2026-01-01&to=2026-12-31',
    ]);
    // Newest first; an unknown kind as sent, an unknown status as pending; no zero amount.
    const rows = listRows();
    expect(rows[0]).toContain('Nulla OvunqueBC-9sabbaticalIn attesaAnno sabbatico—');
    expect(rows[0]).toMatch(/1\.500,00/);
    expect(rows[1]).toContain('Giulia BianchiBC-001Ore extraIn attesaInventario');
    expect(rows[1]).toContain('+2h 05m');
    expect(rows[1]).not.toMatch(/0,00/);
    expect(rows[2]).toContain('10 apr 2026 → 14 apr 2026');
  });

  it('shows the empty state, and the failure with "Riprova" above the list', async () => {
    answer('get', '/companies/c1/staff-requests', (call) =>
      call === 1 ? [] : call === 2 ? refusal(500, 'Errore interno.') : [pending],
    );
    show();
    expect(await screen.findByText('Nessuna richiesta')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Aggiorna' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Errore interno.');
    await userEvent.click(screen.getByRole('button', { name: 'Riprova' }));
    await screen.findByText('Giulia Bianchi');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('opens a linked request the filter hides, and drops the query from the address', async () => {
    answer('get', '/companies/c1/staff-requests', [pending]);
    answer(
      'get',
      '/companies/c1/staff-requests/r3',
      detailOf(approved, [
        { id: 'm1', senderRole: 'employee', senderName: null, createdAt: 'x', body: 'Grazie' },
        { id: 'm2', senderRole: 'admin', senderName: null, createdAt: '', body: 'Prego' },
      ]),
    );
    show('/staff-requests?request=r3');
    const dialog = await screen.findByRole('dialog', { name: 'Ferie · Giulia Bianchi' });
    await waitFor(() => {
      expect(screen.getByTestId('search')).toHaveTextContent('');
    });
    expect(within(dialog).getByText('Approvata')).toBeInTheDocument();
    expect(within(dialog).getByText(/^Esito · Marco Responsabile · /)).toBeInTheDocument();
    expect(within(dialog).getByText('Dipendente')).toBeInTheDocument();
    expect(within(dialog).getByText('Azienda')).toBeInTheDocument();
    expect(within(dialog).queryByRole('button', { name: 'Approva' })).toBeNull();
    expect(within(dialog).getByRole('button', { name: 'Aggiorna chat' })).toBeEnabled();
  });

  it('shows an unknown status raw in the detail, and "Richiesta non disponibile." when it fails', async () => {
    answer('get', '/companies/c1/staff-requests', [odd]);
    answer('get', '/companies/c1/staff-requests/r2', detailOf(odd));
    answer('get', '/companies/c1/staff-requests/gone', refusal(404, 'Richiesta non trovata.'));
    show('/staff-requests?request=gone');
    expect(await screen.findByText('Richiesta non disponibile.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Chiudi' }));

    await userEvent.click(await screen.findByText('Nulla Ovunque'));
    const dialog = await screen.findByRole('dialog', { name: 'sabbatical · Nulla Ovunque' });
    expect(within(dialog).getByText('escalated')).toHaveClass('ui-badge--neutral');
  });

  it('approves with a trimmed note: the note empties and detail and list reload', async () => {
    const lists = answer('get', '/companies/c1/staff-requests', [pending]);
    const details = answer('get', '/companies/c1/staff-requests/r1', detailOf(pending));
    const reviews = answer('patch', '/companies/c1/staff-requests/r1', (call) =>
      call === 1 ? refusal(409, 'Questa richiesta è già stata gestita.') : detailOf(pending),
    );
    show();
    await userEvent.click(await screen.findByText('Giulia Bianchi'));
    const dialog = await screen.findByRole('dialog', { name: 'Ore extra · Giulia Bianchi' });
    const note = within(dialog).getByLabelText('Nota di risposta');
    await userEvent.type(note, '  Ok, grazie  ');

    await userEvent.click(within(dialog).getByRole('button', { name: 'Approva' }));
    expect(await within(dialog).findByText('Questa richiesta è già stata gestita.')).toBeVisible();
    expect(note).toHaveValue('  Ok, grazie  ');

    await userEvent.click(within(dialog).getByRole('button', { name: 'Rifiuta' }));
    await waitFor(() => {
      expect(note).toHaveValue('');
    });
    expect(reviews.map((r) => r.body)).toEqual([
      { status: 'approved', note: 'Ok, grazie' },
      { status: 'rejected', note: 'Ok, grazie' },
    ]);
    await waitFor(() => {
      expect(details.length).toBe(2);
      expect(lists.length).toBe(2);
    });
  });

  it('holds every control while a review runs', async () => {
    answer('get', '/companies/c1/staff-requests', [pending]);
    answer('get', '/companies/c1/staff-requests/r1', detailOf(pending));
    let finish: () => void = () => undefined;
    answer(
      'patch',
      '/companies/c1/staff-requests/r1',
      () =>
        new Promise<Response>((resolve) => {
          finish = () => {
            resolve(HttpResponse.json(pending));
          };
        }),
    );
    show();
    await userEvent.click(await screen.findByText('Giulia Bianchi'));
    const dialog = await screen.findByRole('dialog');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Approva' }));
    for (const name of ['Approva', 'Rifiuta', 'Invia']) {
      expect(within(dialog).getByRole('button', { name })).toBeDisabled();
    }
    expect(within(dialog).getByLabelText('Nota di risposta')).toBeDisabled();
    expect(within(dialog).getByRole('textbox', { name: 'Messaggio' })).toBeDisabled();
    act(() => {
      finish();
    });
    await waitFor(() => {
      expect(within(dialog).getByRole('button', { name: 'Invia' })).toBeEnabled();
    });
  });

  it('sends a message, keeping the text when it fails', async () => {
    const lists = answer('get', '/companies/c1/staff-requests', [pending]);
    const details = answer('get', '/companies/c1/staff-requests/r1', detailOf(pending));
    const messages = answer('post', '/companies/c1/staff-requests/r1/messages', (call) =>
      call === 1 ? refusal(422, 'Scrivi un messaggio prima di inviarlo.') : { messageCount: 2 },
    );
    show();
    await userEvent.click(await screen.findByText('Giulia Bianchi'));
    const dialog = await screen.findByRole('dialog');
    const box = within(dialog).getByRole('textbox', { name: 'Messaggio' });
    await userEvent.type(box, '   ');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Invia' }));
    expect(await within(dialog).findByText('Scrivi un messaggio prima di inviarlo.')).toBeVisible();
    expect(box).toHaveValue('   ');

    await userEvent.clear(box);
    await userEvent.type(box, ' A domani ');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Invia' }));
    await waitFor(() => {
      expect(box).toHaveValue('');
    });
    expect(messages.map((m) => m.body)).toEqual([{ body: '' }, { body: 'A domani' }]);
    await waitFor(() => {
      expect(details.length).toBe(2);
      expect(lists.length).toBe(2);
    });
  });

  it('reloads the list and the open request on live events and resync', async () => {
    const lists = answer('get', '/companies/c1/staff-requests', [pending]);
    const details = answer('get', '/companies/c1/staff-requests/r1', (call) =>
      detailOf(
        pending,
        call === 1
          ? []
          : [
              {
                id: 'm1',
                senderRole: 'employee',
                senderName: 'Giulia',
                createdAt: '',
                body: 'Ci sei?',
              },
            ],
      ),
    );
    const { realtime } = show();
    await userEvent.click(await screen.findByText('Giulia Bianchi'));
    const dialog = await screen.findByRole('dialog');
    expect(await within(dialog).findByText('Nessun messaggio.')).toBeInTheDocument();
    act(() => {
      realtime.emit('staff_request.message', { companyId: 'c1' });
    });
    expect(await within(dialog).findByText('Ci sei?')).toBeInTheDocument();
    await waitFor(() => {
      expect(lists.length).toBe(2);
    });
    act(() => {
      realtime.emit('staff_request.changed', { companyId: 'other' });
    });
    act(() => {
      realtime.emit(RESYNC_KIND);
    });
    await waitFor(() => {
      expect(details.length).toBe(3);
      expect(lists.length).toBe(3);
    });
  });
});
