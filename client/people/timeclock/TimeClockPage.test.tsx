import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { installMockServer, twoPartAnswer } from '../../test/msw';
import { testRealtime } from '../../test/harness';
import { answer, refusal, renderPeople } from '../testSupport';
import { TimeClockPage } from './TimeClockPage';

installMockServer();

beforeAll(() => {
  vi.stubEnv('TZ', 'Europe/Rome');
});
afterAll(() => {
  vi.unstubAllEnvs();
});

const employees = [
  {
    id: 'e1',
    employeeCode: 'BC-1',
    firstName: 'Giulia',
    lastName: 'Bianchi',
    status: 'active',
    storeIds: ['s1'],
    storeNames: ['Milano Centro'],
  },
  { id: 'e2', employeeCode: 'BC-2', firstName: 'Sara', lastName: 'Sospesa', status: 'suspended' },
];
const sessions = [
  {
    id: 'x1',
    employeeId: 'e1',
    employeeName: 'Giulia Bianchi',
    employeeCode: 'BC-1',
    startedAt: '2026-03-02T07:00:00.000Z',
    endedAt: '2026-03-02T15:00:00.000Z',
    breakMinutes: 30,
    workedMinutes: 450,
    status: 'pending_approval',
  },
  {
    id: 'x2',
    employeeId: 'e1',
    employeeName: 'Nulla Ovunque',
    employeeCode: 'BC-9',
    startedAt: null,
    endedAt: null,
    breakMinutes: null,
    workedMinutes: null,
    status: 'teleported',
  },
  {
    id: 'x3',
    employeeName: 'Aperta Ora',
    startedAt: '2026-03-03T07:00:00.000Z',
    endedAt: null,
    status: 'open',
  },
];
const devices = [
  {
    id: 'd1',
    name: 'Lettore strano',
    storeName: 'Milano Centro',
    vendor: 'zkteco',
    status: 'active',
  },
  { id: 'd2', name: 'Kiosk vecchio', storeName: 'Torino', vendor: 'kiosk', status: 'revoked' },
];

function serve() {
  return {
    sessions: answer('get', '/companies/c1/time-clock/sessions', sessions),
    employees: answer('get', '/companies/c1/employees', employees),
    devices: answer('get', '/companies/c1/time-clock/devices', devices),
  };
}

function show(role = 'owner') {
  const realtime = testRealtime();
  return { ...renderPeople(<TimeClockPage />, { role, realtime: realtime.value }), realtime };
}

const tab = (name: string) => userEvent.click(screen.getByRole('tab', { name }));

describe('TimeClockPage', () => {
  it('draws odd sessions and devices, with counters, approval only where it applies', async () => {
    serve();
    show();
    const table = await screen.findByRole('table', { name: 'Presenze' });
    const rows = within(table).getAllByRole('row').slice(1);
    expect(rows.map((row) => row.textContent)).toEqual([
      expect.stringContaining('7h 30m'),
      'Nulla OvunqueBC-9——--Chiusa—',
      expect.stringContaining('Aperta'),
    ]);
    expect(within(rows[0] as HTMLElement).getByRole('button', { name: 'Approva' })).toBeEnabled();
    expect(within(rows[2] as HTMLElement).queryByRole('button')).toBeNull();
    expect([...document.querySelectorAll('.ui-counter')].map((card) => card.textContent)).toEqual([
      'Timbrature aperte1',
      'Dipendenti2',
      'Dispositivi attivi1',
    ]);

    await tab('Dispositivi');
    const list = await screen.findByRole('table', { name: 'Dispositivi' });
    expect(within(list).getAllByRole('row')[1]).toHaveTextContent(
      'Lettore stranoMilano CentroMaiactive',
    );
  });

  it('draws the newest sessions of a long year first; the open counter waits for all of them', async () => {
    const year = Array.from({ length: 1500 }, (_, index) => ({
      ...sessions[0],
      id: `y${String(index)}`,
      employeeName: `Dipendente ${String(index)}`,
      status: index % 10 === 0 ? 'open' : 'closed',
    }));
    const body = new TextEncoder().encode(JSON.stringify(year));
    const { response, release } = twoPartAnswer(body, 30_000);
    answer('get', '/companies/c1/time-clock/sessions', response);
    answer('get', '/companies/c1/employees', employees);
    answer('get', '/companies/c1/time-clock/devices', devices);
    show();
    const table = await screen.findByRole('table', { name: 'Presenze' });
    expect(within(table).getAllByRole('row')[1]).toHaveTextContent('Dipendente 0');
    const counter = () => document.querySelector('.ui-counter')?.textContent;
    expect(counter()).toBe('Timbrature aperte');
    release();
    await waitFor(() => {
      expect(counter()).toBe('Timbrature aperte150');
    });
    expect(screen.getByText('1500')).toBeInTheDocument();
  });

  it('approves, and shows the server’s refusal above the table', async () => {
    serve();
    const approvals = answer('post', '/companies/c1/time-clock/sessions/:id/approve', (call) =>
      call === 1 ? refusal(409, 'Sessione già approvata.') : new Response(null, { status: 204 }),
    );
    show('manager');
    const approve = await screen.findByRole('button', { name: 'Approva' });
    await userEvent.click(approve);
    expect(await screen.findByText('Sessione già approvata.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Approva' }));
    await waitFor(() => {
      expect(screen.queryByText('Sessione già approvata.')).toBeNull();
    });
    expect(approvals.map((call) => call.url)).toEqual([
      expect.stringContaining('/sessions/x1/approve'),
      expect.stringContaining('/sessions/x1/approve'),
    ]);
    // A manager is no administrator: no manual punch.
    expect(screen.queryByRole('button', { name: 'Timbratura manuale' })).toBeNull();
  });

  it('sends a manual punch in UTC from the location last chosen for a new employee', async () => {
    const calls = serve();
    const punches = answer('post', '/companies/c1/time-clock/manual-punch', { status: 'open' });
    answer('post', '/companies/c1/employees', refusal(422, 'Il ruolo è obbligatorio.'));
    show();
    await screen.findByRole('table', { name: 'Presenze' });

    await tab('Dipendenti');
    await userEvent.click(screen.getByRole('button', { name: 'Nuovo dipendente' }));
    await userEvent.selectOptions(screen.getByLabelText('Sede'), 'Torino');
    await userEvent.type(screen.getByLabelText('Codice dipendente'), 'M001');
    await userEvent.click(screen.getByRole('button', { name: 'Crea dipendente' }));
    expect(await screen.findByText('Il ruolo è obbligatorio.')).toBeInTheDocument();
    expect(screen.getByLabelText('Codice dipendente')).toHaveValue('M001');
    await userEvent.click(screen.getByRole('button', { name: 'Annulla' }));

    await userEvent.click(screen.getByRole('button', { name: 'Timbratura manuale' }));
    const dialog = screen.getByRole('dialog', { name: 'Timbratura manuale' });
    expect(within(dialog).getByLabelText('Sede')).toHaveDisplayValue('Torino');
    // Only active employees are offered.
    expect(
      within(within(dialog).getByLabelText('Dipendente'))
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(['Seleziona dipendente', 'BC-1 · Giulia Bianchi']);
    const when = within(dialog).getByLabelText('Data e ora');
    await userEvent.clear(when);
    await userEvent.type(when, '2026-03-29T02:30');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Registra timbratura' }));
    expect(await within(dialog).findByText('Timbratura manuale non riuscita.')).toBeInTheDocument();
    expect(punches).toEqual([]);

    await userEvent.clear(when);
    await userEvent.type(when, '2026-03-02T08:30');
    await userEvent.selectOptions(within(dialog).getByLabelText('Tipo'), 'Uscita');
    const sessionLoads = calls.sessions.length;
    await userEvent.click(within(dialog).getByRole('button', { name: 'Registra timbratura' }));
    await waitFor(() => {
      expect(screen.queryByRole('dialog')).toBeNull();
    });
    expect(punches[0]?.body).toEqual({
      employeeId: 'e1',
      storeId: 's2',
      eventType: 'clock_out',
      occurredAt: '2026-03-02T07:30:00.000Z',
      note: null,
    });
    expect(screen.getByRole('tab', { name: 'Presenze' })).toHaveAttribute('aria-selected', 'true');
    await waitFor(() => {
      expect(calls.sessions.length).toBeGreaterThan(sessionLoads);
    });
  });

  it('shows a new kiosk’s token once and forgets it', async () => {
    const calls = serve();
    const created = answer('post', '/companies/c1/time-clock/devices', {
      device: { id: 'd9', name: 'Kiosk ingresso', storeName: 'Milano Centro', status: 'active' },
      deviceToken: 'tok-3f9a-secret',
    });
    show();
    await tab('Dispositivi');
    await userEvent.click(await screen.findByRole('button', { name: 'Nuovo dispositivo' }));
    await userEvent.type(screen.getByLabelText('Nome dispositivo'), ' Kiosk ingresso ');
    await userEvent.click(screen.getByRole('button', { name: 'Crea dispositivo' }));
    const token = await screen.findByRole('dialog', { name: 'Dispositivo creato' });
    expect(token).toHaveTextContent('Kiosk ingresso · Milano Centro');
    expect(token).toHaveTextContent('tok-3f9a-secret');
    expect(created[0]?.body).toEqual({
      storeId: 's1',
      name: 'Kiosk ingresso',
      vendor: 'kiosk',
      direction: 'alternating',
      apiAuthMode: 'none',
      syncEnabled: false,
    });
    expect(calls.devices.length).toBe(2);
    // A refused clipboard says so, and the token stays there to copy by hand.
    const writeText = vi.fn(() => Promise.reject(new Error('denied')));
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    fireEvent.click(within(token).getByRole('button', { name: 'Copia token' }));
    expect(await within(token).findByRole('status')).toHaveTextContent(
      'Copia non riuscita: seleziona il token e copialo a mano.',
    );
    expect(writeText).toHaveBeenCalledWith('tok-3f9a-secret');
    await userEvent.click(screen.getByRole('button', { name: 'Ho copiato il token' }));
    expect(screen.queryByText('tok-3f9a-secret')).toBeNull();
    expect(document.body.innerHTML).not.toContain('tok-3f9a-secret');
  });

  it('reloads only the sessions on attendance and time-clock events', async () => {
    const calls = serve();
    const { realtime } = show();
    await screen.findByRole('table', { name: 'Presenze' });
    act(() => {
      realtime.emit('attendance.changed', { companyId: 'c1' });
      realtime.emit('time_clock.changed', { companyId: 'c1' });
      realtime.emit('employee.changed', { companyId: 'c1' });
    });
    await waitFor(() => {
      expect(calls.sessions.length).toBe(3);
    });
    expect(calls.employees.length).toBe(1);
    expect(calls.devices.length).toBe(1);
  });
});
