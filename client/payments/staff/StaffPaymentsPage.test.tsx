import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { WorkspaceContext } from '../../core/workspace';
import { installMockServer } from '../../test/msw';
import {
  answer,
  paymentsWorkspace,
  refusal,
  renderPayments,
  YEAR_2025,
  YEAR_2026,
} from '../testSupport';
import { StaffPaymentsPage } from './StaffPaymentsPage';

installMockServer();

const LEDGER = '/companies/c1/payments/employee-ledger';
const ENTRY = {
  source: 'manual',
  id: 'p1',
  paidAt: '2026-03-05',
  employeeName: 'Mario Rossi',
  employeeCode: 'M001',
  paymentType: 'salary',
  paymentMethod: 'cash',
  period: '2026-03',
  amountCents: 150000,
  reference: 'Marzo',
  batchId: '0123456789ab',
};
const EMPLOYEES = [
  { id: 'e1', employeeCode: 'M001', firstName: 'Mario', lastName: 'Rossi', status: 'active' },
  { id: 'e9', employeeCode: 'M009', firstName: 'Ex', lastName: 'Dipendente', status: 'archived' },
];

/** The page, with a button that makes 2025 the active fiscal year. */
function WithYearSwitch() {
  const [year, setYear] = useState(YEAR_2026);
  const workspace = paymentsWorkspace({
    activeFiscalYear: year,
    activeFiscalYearId: year?.id ?? 'all',
  });
  return (
    <WorkspaceContext.Provider value={workspace}>
      <button
        type="button"
        onClick={() => {
          setYear(YEAR_2025);
        }}
      >
        anno 2025
      </button>
      <StaffPaymentsPage />
    </WorkspaceContext.Provider>
  );
}

const queryOf = (seen: { url: URL }[]) => seen.at(-1)?.url.search;

describe('StaffPaymentsPage', () => {
  it('shows the ledger of the fiscal year with the server’s count and total', async () => {
    answer('get', '/companies/c1/employees', EMPLOYEES);
    const ledger = answer('get', LEDGER, { items: [ENTRY], total: 1, totalCents: 150000 });
    renderPayments(<StaffPaymentsPage />);
    const table = await screen.findByRole('table', { name: 'Pagamenti effettuati' });
    expect(queryOf(ledger)).toBe('?page=1&pageSize=25&from=2026-01-01&to=2026-12-31');
    const row = within(table).getByText('Mario Rossi').closest('tr');
    expect(row).not.toBeNull();
    expect(within(row as HTMLElement).getByText('Busta paga')).toBeVisible();
    expect(within(row as HTMLElement).getByText('Cash')).toBeVisible();
    expect(within(row as HTMLElement).getByText('Marzo 2026')).toBeVisible();
    expect(within(row as HTMLElement).getByText('01234567')).toBeVisible();
    expect(screen.getByText('Totale 1.500,00 €')).toBeVisible();
    expect(screen.getByText('1 pagamento')).toBeVisible();
    expect(screen.getByText('1–1 di 1')).toBeVisible();
    expect(screen.getByText('Esercizio 2026')).toBeVisible();
    // Only active employees are offered.
    const employee = screen.getByRole('combobox', { name: 'Dipendente' });
    expect(
      within(employee)
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(['Tutti i dipendenti', 'M001 · Mario Rossi']);
  });

  it.each([
    ['no entries', { items: [], total: 0, totalCents: 0 }, 'Nessun pagamento effettuato'],
    ['a refusal', refusal(500, 'Guasto del database'), 'Guasto del database'],
    ['an answer of the wrong shape', { rows: [] }, 'Risposta del server non valida.'],
  ])('%s', async (_name, reply, text) => {
    answer('get', '/companies/c1/employees', []);
    answer('get', LEDGER, reply);
    renderPayments(<StaffPaymentsPage />);
    expect(await screen.findByText(text)).toBeVisible();
    expect(screen.getByText('0–0 di 0')).toBeVisible();
    expect(screen.getByText('Pagina 1 di 1')).toBeVisible();
    expect(screen.getByRole('button', { name: 'Precedente' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Successiva' })).toBeDisabled();
  });

  it('pages, filters back to page 1, and a new fiscal year clears the month and the detail', async () => {
    answer('get', '/companies/c1/employees', EMPLOYEES);
    answer('get', `/companies/c1/payments/employee-ledger/manual/p1`, {
      ...ENTRY,
      sourceKind: 'legacy',
      batchChannel: null,
    });
    const ledger = answer('get', LEDGER, { items: [ENTRY], total: 60, totalCents: 150000 });
    const user = userEvent.setup();
    renderPayments(<WithYearSwitch />);
    await screen.findByText('1–25 di 60');
    await user.click(screen.getByRole('button', { name: 'Successiva' }));
    await waitFor(() => {
      expect(queryOf(ledger)).toBe('?page=2&pageSize=25&from=2026-01-01&to=2026-12-31');
    });
    expect(await screen.findByText('Pagina 2 di 3')).toBeVisible();
    await user.type(screen.getByLabelText('Mese di competenza'), '2026-03');
    await waitFor(() => {
      expect(queryOf(ledger)).toBe(
        '?page=1&pageSize=25&period=2026-03&from=2026-01-01&to=2026-12-31',
      );
    });
    await user.click(
      await screen.findByRole('button', { name: 'Dettaglio pagamento Mario Rossi' }),
    );
    const detail = await screen.findByRole('dialog', { name: 'Dettaglio pagamento' });
    expect(await within(detail).findByText('Import legacy')).toBeVisible();
    await user.click(screen.getByRole('button', { name: 'anno 2025', hidden: true }));
    await waitFor(() => {
      expect(queryOf(ledger)).toBe('?page=1&pageSize=25&from=2025-01-01&to=2025-12-31');
    });
    expect(screen.getByLabelText('Mese di competenza')).toHaveValue('');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('the detail takes the channel from the method and opens the employee', async () => {
    answer('get', '/companies/c1/employees', EMPLOYEES);
    answer('get', LEDGER, { items: [ENTRY], total: 1, totalCents: 150000 });
    answer('get', '/companies/c1/payments/employee-ledger/manual/p1', {
      ...ENTRY,
      employeeId: 'e 1',
      source: 'payroll_item',
      batchChannel: null,
      batchStatus: 'paid',
      paymentItemStatus: 'weird',
      employeeEmail: '  ',
    });
    const user = userEvent.setup();
    renderPayments(<StaffPaymentsPage />);
    await user.click(
      await screen.findByRole('button', { name: 'Dettaglio pagamento Mario Rossi' }),
    );
    const detail = await screen.findByRole('dialog', { name: 'Dettaglio pagamento' });
    expect(within(detail).getByText('Busta paga · Mario Rossi')).toBeVisible();
    const value = async (label: string) =>
      (await within(detail).findByText(label)).nextElementSibling?.textContent;
    expect(await value('Origine')).toBe('Corsa stipendi');
    expect(await value('Canale')).toBe('Cash');
    expect(await value('Stato pagamento bancario')).toBe('weird');
    expect(await value('Email')).toBe('—');
    expect(within(detail).getByText('Pagamento cash registrato immediatamente.')).toBeVisible();
    await user.click(within(detail).getByRole('button', { name: 'Apri dipendente' }));
    expect(screen.getByTestId('location')).toHaveTextContent('/staff/e%201');
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
