import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { installMockServer } from '../../test/msw';
import { answer, refusal, renderPayments } from '../testSupport';
import { StaffPaymentDialog } from './StaffPaymentDialog';

installMockServer();

const P = '/companies/c1/payments';
const EMPLOYEES = [
  { id: 'e1', label: 'M001 · Mario Rossi' },
  { id: 'e2', label: 'M002 · Anna Bianchi' },
];
const PREVIEW = {
  employees: [
    {
      employeeId: 'e1',
      employeeName: 'Mario Rossi',
      employeeCode: 'M001',
      monthlyAmountCents: 150000,
      salaryAlreadyExists: false,
      ibanVerified: true,
    },
    {
      employeeId: 'e2',
      employeeName: 'Anna Bianchi',
      employeeCode: 'M002',
      monthlyAmountCents: 80000,
      salaryAlreadyExists: false,
      ibanVerified: false,
    },
    {
      employeeId: 'e3',
      employeeName: 'Luca Neri',
      employeeCode: 'M003',
      monthlyAmountCents: 90000,
      salaryAlreadyExists: true,
      ibanVerified: true,
    },
  ],
};
const CASH_ANSWER = {
  totalCents: 80000,
  receipt: [
    {
      employeeId: 'e2',
      employeeName: 'Anna Bianchi',
      paymentType: 'salary',
      reference: null,
      amountCents: 80000,
    },
  ],
};

function open() {
  const onPaid = vi.fn();
  const onStale = vi.fn();
  const onClose = vi.fn();
  renderPayments(
    <StaffPaymentDialog
      companyId="c1"
      employees={EMPLOYEES}
      defaultMonth="2026-03"
      bounds={{ min: '2026-01', max: '2026-12' }}
      fiscalYearLabel="2026"
      onClose={onClose}
      onPaid={onPaid}
      onStale={onStale}
    />,
  );
  return { onPaid, onStale, onClose, user: userEvent.setup() };
}

const keyOf = (body: unknown) => (body as { idempotencyKey: string }).idempotencyKey;

describe('StaffPaymentDialog', () => {
  it('monthly with mixed methods: cash first, then the transfer, then the receipt', async () => {
    const preview = answer('get', `${P}/payroll-preview`, PREVIEW);
    const order: string[] = [];
    const cash = answer(
      'post',
      `${P}/employee-cash-payments`,
      () => (order.push('cash'), CASH_ANSWER),
    );
    const bank = answer(
      'post',
      `${P}/employee-bank-payments`,
      () => (order.push('bank'), { totalCents: 150000 }),
    );
    const { user, onPaid } = open();
    await user.click(screen.getByRole('button', { name: /Busta paga mensile/ }));
    expect(await screen.findByText('Dipendenti (2 selezionati)')).toBeVisible();
    expect(preview[0]?.url.search).toBe('?period=2026-03');
    expect(screen.getByText('M003 · Busta paga già registrata nel mese')).toBeVisible();
    expect(screen.getByRole('checkbox', { name: 'Seleziona Luca Neri' })).not.toBeChecked();
    expect(screen.getByText('IBAN non verificato')).toBeVisible();
    expect(screen.getByText('Totale pagamento: 2.300,00 €')).toBeVisible();
    // A transfer among the selected ones asks for the second approver.
    await user.type(
      screen.getByLabelText('Secondo approvatore (solo se paghi anche te stesso)'),
      ' capo@azienda.it ',
    );
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));

    const dialog = await screen.findByRole('dialog', { name: 'Pagamento cash registrato' });
    expect(order).toEqual(['cash', 'bank']);
    expect(cash[0]?.body).toEqual({
      period: '2026-03',
      title: 'Busta paga mensile 2026-03',
      idempotencyKey: expect.any(String) as string,
      items: [{ employeeId: 'e2', paymentType: 'salary', amountCents: 80000, reference: null }],
    });
    expect(bank[0]?.body).toEqual({
      period: '2026-03',
      title: 'Busta paga mensile 2026-03',
      secondApproverEmail: 'capo@azienda.it',
      idempotencyKey: expect.any(String) as string,
      items: [{ employeeId: 'e1', paymentType: 'salary', amountCents: 150000, reference: null }],
    });
    const notes =
      "1 pagamenti cash registrati (800,00\u00a0€). 1 pagamenti IBAN inviati per l'approvazione Revolut (1.500,00\u00a0€).";
    expect(onPaid).toHaveBeenCalledWith(notes);
    // The matcher reads non-breaking spaces as plain ones.
    expect(within(dialog).getByRole('status')).toHaveTextContent(notes.replace(/\u00a0/g, ' '));
    expect(within(dialog).getByText('Anna Bianchi')).toBeVisible();
    expect(within(dialog).getByRole('button', { name: 'Stampa ricevuta' })).toBeVisible();
  });

  it('each step takes the focus, so the keyboard goes on inside it', async () => {
    const { user } = open();
    await user.click(screen.getByRole('button', { name: /Pagamento singolo/ }));
    expect(screen.getByRole('dialog', { name: 'Pagamento singolo' })).toHaveFocus();
    await user.keyboard('{Shift>}{Tab}{/Shift}');
    expect(screen.getByRole('button', { name: 'Esegui pagamento' })).toHaveFocus();
    await user.click(screen.getByRole('button', { name: 'Indietro' }));
    expect(screen.getByRole('dialog', { name: 'Fai pagamento' })).toHaveFocus();
  });

  it('a month change discards the selections and seeds them from the new preview', async () => {
    const preview = answer('get', `${P}/payroll-preview`, (call) =>
      call === 1 ? PREVIEW : { employees: [PREVIEW.employees[0]] },
    );
    const { user } = open();
    await user.click(screen.getByRole('button', { name: /Busta paga mensile/ }));
    const amount = await screen.findByRole('textbox', { name: 'Importo Mario Rossi' });
    await user.clear(amount);
    await user.type(amount, '99');
    await user.click(screen.getByRole('checkbox', { name: 'Seleziona Mario Rossi' }));
    await user.clear(screen.getByLabelText('Mese di competenza'));
    await user.type(screen.getByLabelText('Mese di competenza'), '2026-04');
    await waitFor(() => {
      expect(screen.getByRole('textbox', { name: 'Importo Mario Rossi' })).toHaveValue('1500,00');
    });
    expect(screen.getByRole('checkbox', { name: 'Seleziona Mario Rossi' })).toBeChecked();
    expect(preview.at(-1)?.url.search).toBe('?period=2026-04');
  });

  it('a transfer failing after the cash shows the cash receipt and tells the page', async () => {
    answer('get', `${P}/payroll-preview`, PREVIEW);
    answer('post', `${P}/employee-cash-payments`, CASH_ANSWER);
    answer('post', `${P}/employee-bank-payments`, refusal(422, 'IBAN non verificato: Mario Rossi'));
    const { user, onPaid } = open();
    await user.click(screen.getByRole('button', { name: /Busta paga mensile/ }));
    await screen.findByText('Dipendenti (2 selezionati)');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    const dialog = await screen.findByRole('dialog', { name: 'Pagamento cash registrato' });
    expect(within(dialog).getByRole('status')).toHaveTextContent(
      'Il cash è stato registrato; il bonifico IBAN invece non è riuscito.',
    );
    expect(within(dialog).getByRole('alert')).toHaveTextContent('IBAN non verificato: Mario Rossi');
    expect(onPaid).toHaveBeenCalledWith('1 pagamenti cash registrati (800,00\u00a0€).');
  });

  it('an answer lost after the server recorded it: sending again repeats the same key and body', async () => {
    const cash = answer('post', `${P}/employee-cash-payments`, (call) =>
      call === 1 ? refusal(502) : CASH_ANSWER,
    );
    const { user } = open();
    await user.click(screen.getByRole('button', { name: /Pagamento singolo/ }));
    await user.selectOptions(screen.getByLabelText('Metodo'), 'cash');
    expect(screen.queryByLabelText(/Secondo approvatore/)).toBeNull();
    await user.selectOptions(screen.getByLabelText('Dipendente'), 'e2');
    await user.type(screen.getByLabelText('Importo'), '800');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('HTTP 502');
    expect(screen.getByLabelText('Importo')).toHaveValue('800');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    await screen.findByRole('dialog', { name: 'Pagamento cash registrato' });
    expect(cash).toHaveLength(2);
    expect(cash[1]?.body).toEqual(cash[0]?.body);
  });

  it('a key the server knows with other data: the message, a reload and a fresh key', async () => {
    const message =
      'Questa operazione risulta già registrata con dati diversi: aggiorna la pagina per vedere cosa è stato creato.';
    const bank = answer('post', `${P}/employee-bank-payments`, (call) =>
      call === 1 ? refusal(409, message) : { totalCents: 500, message: 'Lotto inviato.' },
    );
    const { user, onStale, onPaid, onClose } = open();
    await user.click(screen.getByRole('button', { name: /Pagamento singolo/ }));
    await user.selectOptions(screen.getByLabelText('Dipendente'), 'e1');
    await user.type(screen.getByLabelText('Importo'), '5');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    expect(await screen.findByRole('alert')).toHaveTextContent(message);
    expect(onStale).toHaveBeenCalledOnce();
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    await waitFor(() => {
      expect(onClose).toHaveBeenCalled();
    });
    expect(keyOf(bank[1]?.body)).not.toBe(keyOf(bank[0]?.body));
    expect(onPaid).toHaveBeenCalledWith('Lotto inviato.');
  });

  it('checks in order and sends nothing while a rule fails', async () => {
    const bank = answer('post', `${P}/employee-bank-payments`, { totalCents: 0 });
    const { user } = open();
    await user.click(screen.getByRole('button', { name: /Multiplo manuale/ }));
    expect(screen.getByText('Questa modalità crea un unico bonifico IBAN.')).toBeVisible();
    expect(screen.getByRole('button', { name: 'Rimuovi riga 1' })).toBeDisabled();
    await user.click(screen.getByRole('button', { name: 'Aggiungi riga' }));
    await user.selectOptions(screen.getByRole('combobox', { name: 'Dipendente riga 1' }), 'e1');
    await user.type(screen.getByRole('textbox', { name: 'Importo riga 1' }), '10');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Seleziona un dipendente per ogni pagamento.',
    );
    await user.selectOptions(screen.getByRole('combobox', { name: 'Dipendente riga 2' }), 'e2');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Tutti gli importi devono essere maggiori di zero.',
    );
    await user.type(screen.getByRole('textbox', { name: 'Importo riga 2' }), '1.500');
    await user.click(screen.getByRole('button', { name: 'Esegui pagamento' }));
    expect(screen.getByRole('alert')).toHaveTextContent('Importo non valido.');
    expect(bank).toHaveLength(0);
    // Back to the chooser and into the form again: the rows are still there.
    await user.click(screen.getByRole('button', { name: 'Indietro' }));
    await user.click(screen.getByRole('button', { name: /Multiplo manuale/ }));
    expect(screen.getByRole('textbox', { name: 'Importo riga 2' })).toHaveValue('1.500');
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
