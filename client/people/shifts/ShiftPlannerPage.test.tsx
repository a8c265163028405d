import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installMockServer } from '../../test/msw';
import { renderInApp, testCompany, testRealtime, testWorkspace } from '../../test/harness';
import { answer, refusal } from '../testSupport';
import { ShiftPlannerPage } from './ShiftPlannerPage';

installMockServer();

const piazza = { id: 'p1', name: 'Piazza', isActive: true, workStartTime: '', workEndTime: '' };
const year2025 = {
  id: '2025',
  label: '2025',
  start: '2025-01-01',
  end: '2025-12-31',
  status: 'open' as const,
};

const employees = [
  {
    id: 'e1',
    employeeCode: 'BC-1',
    firstName: 'giulia',
    lastName: 'Bianchi',
    jobTitle: 'Barista',
    status: 'active',
    storeIds: ['p1'],
  },
  {
    id: 'e2',
    employeeCode: 'BC-2',
    firstName: 'Luca',
    lastName: 'Rossi',
    jobTitle: null,
    status: 'active',
    storeIds: ['p1'],
  },
  {
    id: 'e3',
    employeeCode: 'BC-3',
    firstName: 'Sara',
    lastName: 'Sospesa',
    jobTitle: 'Cuoca',
    status: 'suspended',
    storeIds: ['p1'],
  },
  {
    id: 'e4',
    employeeCode: 'BC-4',
    firstName: 'Ugo',
    lastName: 'Altrove',
    jobTitle: 'Cuoco',
    status: 'active',
    storeIds: ['p9'],
  },
];
const areas = [
  { id: 'bar', code: 'BAR', name: 'Bar', sortOrder: 1, isActive: true },
  { id: 'sala', code: 'SALA', name: 'Sala', sortOrder: 2, isActive: true },
  { id: 'off', code: 'OFF', name: 'Dehors', sortOrder: 3, isActive: false },
];
const templates = [
  {
    id: 't0',
    name: 'Spento',
    family: 'staff',
    startTime: '05:00',
    endTime: '13:00',
    breakMinutes: 0,
    weekdays: [1],
    isActive: false,
  },
  {
    id: 't1',
    name: 'Notturno',
    family: 'staff',
    startTime: '22:00:00',
    endTime: '06:00:00',
    breakMinutes: 30,
    weekdays: [1],
    isActive: true,
  },
  {
    id: 't2',
    name: 'Cassa sera',
    family: 'cash',
    startTime: '14:00',
    endTime: '21:00',
    breakMinutes: 0,
    weekdays: [1],
    isActive: true,
  },
];
const types = [
  { id: 'y1', label: 'Sera', family: 'staff', bonusCents: 300, isActive: true },
  { id: 'y2', label: 'Cassa', family: 'cash', bonusCents: 200, isActive: true },
  { id: 'y3', label: 'Mattina', family: 'staff', bonusCents: 0, isActive: true },
];
const shift = (
  id: string,
  employeeId: string,
  shiftDate: string,
  startTime: string,
  endTime: string,
  breakMinutes = 0,
) => ({
  id,
  employeeId,
  shiftDate,
  startTime,
  endTime,
  breakMinutes,
  shiftTypeId: null,
  workAreaId: 'bar',
  workAreaName: 'Bar',
  notes: null,
});
const week = [
  shift('s1', 'e1', '2025-12-29', '22:00', '06:00', 30),
  shift('s2', 'e2', '2025-12-30', '25:99', '08:00:00:00'),
  shift('s3', 'e3', '2025-12-31', '09:00:00', '17:00:00'),
];

function serve(shifts: unknown[] = week) {
  return {
    shifts: answer('get', '/companies/c1/shifts', shifts),
    employees: answer('get', '/companies/c1/employees', employees),
    areas: answer('get', '/companies/c1/locations/p1/work-areas', areas),
    templates: answer('get', '/companies/c1/locations/p1/shift-templates', templates),
    types: answer('get', '/companies/c1/shift-types', types),
    access: answer('get', '/companies/c1/employees/:id/access', { workAreaId: 'sala' }),
  };
}

function show(change: Parameters<typeof testWorkspace>[0] = {}) {
  const realtime = testRealtime();
  const workspace = testWorkspace({
    companies: [{ ...testCompany('c1', 'Bar Centrale'), membershipRole: 'manager' }],
    activeCompanyId: 'c1',
    stores: [piazza],
    activeStoreId: 'p1',
    activeStore: piazza,
    activeFiscalYearId: '2025',
    activeFiscalYear: year2025,
    ...change,
  });
  return {
    ...renderInApp(<ShiftPlannerPage />, { workspace, realtime: realtime.value }),
    realtime,
  };
}

const shiftQuery = (url: string) => new URL(url).search;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 1, 10, 9));
});
afterEach(() => {
  vi.useRealTimers();
});

describe('ShiftPlannerPage', () => {
  it('opens on the last week of a past fiscal year with rows, totals and unreadable times shown', async () => {
    const calls = serve();
    show();
    const grid = await screen.findByRole('table');
    expect(shiftQuery(calls.shifts[0]?.url ?? '')).toBe(
      '?storeId=p1&from=2025-12-29&to=2026-01-04',
    );
    expect(
      within(grid)
        .getAllByRole('row')
        .slice(1)
        .map((row) => within(row).getByRole('rowheader').textContent),
    ).toEqual(['gBgiulia BianchiBC-1 · Barista', 'LRLuca RossiBC-2 · Ruolo da specificare']);
    expect(within(grid).getByRole('columnheader', { name: 'Lun 29 Dic' })).toBeInTheDocument();
    expect(within(grid).getByRole('button', { name: /22:00-06:00 \+1/ })).toHaveTextContent(
      '22:00-06:00 +1BarPausa 30′',
    );
    expect(within(grid).getByRole('button', { name: /25:99-08:00/ })).toHaveTextContent(
      'Senza pausa',
    );
    // The suspended employee's shift has no row but counts.
    expect(screen.getByText('3 turni · 20.9 ore · 3 dipendenti')).toBeInTheDocument();
    expect(screen.getByText('Dicembre 2025')).toBeInTheDocument();
    expect(screen.getByText('Esercizio 2025')).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Settimana successiva' }));
    await userEvent.click(screen.getByRole('button', { name: 'Oggi' }));
    await userEvent.click(screen.getByRole('button', { name: 'Settimana precedente' }));
    await waitFor(() => {
      expect(shiftQuery(calls.shifts.at(-1)?.url ?? '')).toBe(
        '?storeId=p1&from=2025-12-22&to=2025-12-28',
      );
    });
    expect(calls.shifts.map((call) => shiftQuery(call.url))).not.toContain(
      '?storeId=p1&from=2026-01-05&to=2026-01-11',
    );
  });

  it('adds a shift from a cell with the first template and the usual work area', async () => {
    const calls = serve();
    const created = answer('post', '/companies/c1/shifts', { id: 'new' });
    show();
    await userEvent.click(
      await screen.findByRole('button', { name: 'Aggiungi turno per Luca il mer 31 dic' }),
    );
    const dialog = await screen.findByRole('dialog', { name: 'Aggiungi turno' });
    expect(dialog).toHaveTextContent('Luca Rossi · Mer 31 Dic · Piazza');
    expect(within(dialog).getByRole('combobox', { name: 'Turno' })).toHaveValue('t1');
    expect(within(dialog).getByRole('combobox', { name: 'Area di lavoro' })).toHaveValue('sala');
    expect(dialog).toHaveTextContent(
      'Riepilogo: 2025-12-31 · 22:00–06:00 · 7h 30m netti (pausa 30 min)',
    );

    await userEvent.click(within(dialog).getByRole('button', { name: 'Salva turno' }));
    await waitFor(() => {
      expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    });
    expect(created[0]?.body).toEqual({
      storeId: 'p1',
      employeeId: 'e2',
      shiftDate: '2025-12-31',
      startTime: '22:00',
      endTime: '06:00',
      shiftTypeId: null,
      workAreaId: 'sala',
      breakMinutes: 30,
      notes: null,
    });
    expect(calls.access[0]?.url).toMatch(/\/employees\/e2\/access$/);
    await waitFor(() => {
      expect(calls.shifts.length).toBe(2);
    });
  });

  it('keeps a new shift open with the server’s message, sending what was typed', async () => {
    serve();
    const refused = answer(
      'post',
      '/companies/c1/shifts',
      refusal(422, 'L’area di lavoro è obbligatoria.'),
    );
    show();
    await userEvent.click(await screen.findByRole('button', { name: 'Nuovo turno' }));
    const dialog = await screen.findByRole('dialog', { name: 'Nuovo turno' });
    expect(within(dialog).getByRole('combobox', { name: 'Area di lavoro' })).toHaveValue('');
    expect(within(dialog).getByRole('combobox', { name: 'Tipo turno (bonus)' })).toHaveTextContent(
      /Sera · \+3,00\s€/,
    );
    await userEvent.selectOptions(
      within(dialog).getByRole('combobox', { name: 'Tipo turno (bonus)' }),
      'y2',
    );
    expect(
      within(dialog)
        .getAllByRole('button', { name: /·/ })
        .map((b) => b.textContent),
    ).toEqual(['Cassa sera · 14:00–21:00']);
    const pause = within(dialog).getByRole('textbox', { name: 'Pausa (minuti)' });
    await userEvent.clear(pause);
    await userEvent.type(pause, 'abc');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Salva turno' }));

    expect(await within(dialog).findByRole('alert')).toHaveTextContent(
      'L’area di lavoro è obbligatoria.',
    );
    expect(refused[0]?.body).toMatchObject({
      employeeId: 'e1',
      shiftDate: '2025-12-29',
      startTime: '09:00',
      endTime: '17:00',
      shiftTypeId: 'y2',
      workAreaId: '',
      breakMinutes: 0,
    });
    expect(pause).toHaveValue('abc');
  });

  it('edits and deletes a shift after confirmation, and reloads on a live change', async () => {
    const calls = serve();
    const deleted = answer(
      'delete',
      '/companies/c1/shifts/s1',
      () => new Response(null, { status: 204 }),
    );
    const { realtime } = show();
    await userEvent.click(await screen.findByRole('button', { name: /22:00-06:00 \+1/ }));
    const dialog = await screen.findByRole('dialog', { name: 'Modifica turno' });
    expect(within(dialog).getByRole('textbox', { name: 'Inizio' })).toHaveValue('22:00');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Elimina' }));
    await userEvent.click(
      within(await screen.findByRole('dialog', { name: 'Eliminare questo turno?' })).getByRole(
        'button',
        { name: 'Elimina' },
      ),
    );
    await waitFor(() => {
      expect(deleted).toHaveLength(1);
    });
    await waitFor(() => {
      expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    });

    const before = calls.shifts.length;
    realtime.emit('shift.changed', { companyId: 'c1' });
    await waitFor(() => {
      expect(calls.shifts.length).toBeGreaterThan(before);
    });
  });
});
