import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { installMockServer } from '../../test/msw';
import { EMPTY_PROFILE, type EmployeeProfile } from '../staff';
import { answer, refusal, renderPeople } from '../testSupport';
import { EmployeeAccessDialog } from './EmployeeAccessDialog';
import { EmployeeBankDialog } from './EmployeeBankDialog';
import { EmployeeSheetDialog } from './EmployeeSheetDialog';
import { PaySchemeDialog } from './PaySchemeDialog';

installMockServer();

const BASE = '/companies/c1/employees/e1';

function dialogCallbacks() {
  return { onClose: vi.fn(), onSaved: vi.fn() };
}

describe('EmployeeSheetDialog', () => {
  const profile: EmployeeProfile = {
    ...EMPTY_PROFILE,
    monthlyRateCents: 250,
    shiftHoursMinutes: 450,
    address: 'Via Roma 1',
  };

  it('refuses unreadable numbers field by field, then sends every key with the conversions', async () => {
    const user = userEvent.setup({ delay: null });
    const patches = answer('patch', `${BASE}/profile`, (call) =>
      call === 1 ? refusal(422, 'Mese non valido') : {},
    );
    const callbacks = dialogCallbacks();
    renderPeople(
      <EmployeeSheetDialog
        open
        employeeId="e1"
        fullName="Mario Rossi"
        profile={profile}
        {...callbacks}
      />,
    );
    const dialog = within(screen.getByRole('dialog', { name: 'Scheda dipendente completa' }));
    const rate = dialog.getByLabelText('Quotazione mensile (€)');
    const hours = dialog.getByLabelText('Ore turno');
    expect(rate).toHaveValue('2.50');
    expect(hours).toHaveValue('7.5');

    await user.clear(rate);
    await user.type(rate, '1.500,00');
    await user.type(dialog.getByLabelText('Mese inizio'), 'mar');
    await user.click(dialog.getByRole('button', { name: 'Salva scheda' }));
    expect(dialog.getByText('Importo non valido.')).toBeInTheDocument();
    expect(dialog.getByText('Valore non valido.')).toBeInTheDocument();
    expect(patches).toHaveLength(0);

    await user.clear(rate);
    await user.type(rate, '2,5');
    await user.clear(hours);
    await user.type(hours, '7,25');
    await user.clear(dialog.getByLabelText('Mese inizio'));
    await user.type(dialog.getByLabelText('Mese inizio'), '13');
    await user.type(dialog.getByLabelText('IBAN'), 'it60 x054');
    expect(dialog.getByLabelText('IBAN')).toHaveValue('IT60 X054');
    await user.click(dialog.getByRole('button', { name: 'Salva scheda' }));
    expect(await dialog.findByRole('alert')).toHaveTextContent('Mese non valido');
    // The refusal keeps every typed value.
    expect(rate).toHaveValue('2,5');
    expect(dialog.getByLabelText('Mese inizio')).toHaveValue('13');
    expect(callbacks.onSaved).not.toHaveBeenCalled();

    await user.click(dialog.getByRole('button', { name: 'Salva scheda' }));
    await waitFor(() => {
      expect(callbacks.onClose).toHaveBeenCalled();
    });
    expect(callbacks.onSaved).toHaveBeenCalledTimes(1);
    const body = patches[1]?.body as Record<string, unknown>;
    expect(Object.keys(body)).toHaveLength(30);
    expect(body).toMatchObject({
      monthlyRateCents: 250,
      shiftHoursMinutes: 435,
      agreementStartMonth: 13,
      iban: 'IT60 X054',
      address: 'Via Roma 1',
      taxCode: null,
    });
  });
});

describe('PaySchemeDialog', () => {
  it('opens a zero bonus empty, refuses unreadable text, sends empty amounts as 0', async () => {
    const user = userEvent.setup({ delay: null });
    const patches = answer('patch', `${BASE}/pay-profile`, (call) =>
      call === 1 ? refusal(500, '') : {},
    );
    const callbacks = dialogCallbacks();
    renderPeople(
      <PaySchemeDialog
        open
        employeeId="e1"
        fullName="Mario Rossi"
        payProfile={{
          scheme: 'fixed',
          monthlyAmountCents: 150000,
          dailyBonusCents: 0,
          payFrequency: 'monthly',
          payDay: null,
          validFrom: null,
          validTo: null,
          notes: null,
          updatedAt: null,
        }}
        {...callbacks}
      />,
    );
    const dialog = within(screen.getByRole('dialog', { name: 'Schema di pagamento' }));
    const monthly = dialog.getByLabelText('Importo mensile (€)');
    expect(monthly).toHaveValue('1500.00');
    expect(dialog.getByLabelText('Bonus giornaliero (€)')).toHaveValue('');

    await user.clear(monthly);
    await user.type(monthly, '1.500,00');
    await user.type(dialog.getByLabelText('Giorno di paga'), 'abc');
    await user.click(dialog.getByRole('button', { name: 'Salva schema' }));
    expect(dialog.getByText('Importo non valido.')).toBeInTheDocument();
    expect(dialog.getByText('Valore non valido.')).toBeInTheDocument();
    expect(patches).toHaveLength(0);

    await user.clear(monthly);
    await user.clear(dialog.getByLabelText('Giorno di paga'));
    await user.type(dialog.getByLabelText('Giorno di paga'), '40');
    await user.selectOptions(dialog.getByLabelText('Frequenza'), 'weekly');
    await user.click(dialog.getByRole('button', { name: 'Salva schema' }));
    expect(await dialog.findByRole('alert')).toHaveTextContent('HTTP 500');
    expect(dialog.getByLabelText('Giorno di paga')).toHaveValue('40');
    await user.click(dialog.getByRole('button', { name: 'Salva schema' }));
    await waitFor(() => {
      expect(callbacks.onSaved).toHaveBeenCalledTimes(1);
    });
    expect(patches[1]?.body).toEqual({
      scheme: 'fixed',
      monthlyAmountCents: 0,
      dailyBonusCents: 0,
      payFrequency: 'weekly',
      payDay: 40,
      validFrom: null,
      validTo: null,
      notes: null,
    });
  });
});

describe('EmployeeAccessDialog', () => {
  const noAccount = {
    email: null,
    role: null,
    isStoreManager: false,
    storeIds: ['s2', 's1', 's3'],
    active: true,
    workAreaId: 'wa7',
    workAreaName: 'Cucina',
  };

  it('proposes a password for an employee without account and saves a manager with one location', async () => {
    const user = userEvent.setup({ delay: null });
    answer('get', `${BASE}/access`, noAccount);
    const puts = answer('put', `${BASE}/access`, (call) =>
      call === 1 ? refusal(422, 'Password troppo corta') : { message: 'Account collegato.' },
    );
    const callbacks = dialogCallbacks();
    renderPeople(<EmployeeAccessDialog open employeeId="e1" {...callbacks} />);
    const dialog = within(screen.getByRole('dialog', { name: 'Accessi del dipendente' }));
    expect(dialog.getByText('Caricamento accessi.')).toBeInTheDocument();
    const proposal = await dialog.findByText(/^Password generata: /);
    const password = /^Password generata: ([a-hjkmnp-zA-HJKMNP-Z2-9]{8})$/.exec(
      proposal.textContent,
    )?.[1];
    expect(password).toBeDefined();
    expect(dialog.getByLabelText('Password')).toHaveValue(password);
    // A refused clipboard says so; the password stays on screen to be copied by hand.
    const writeText = vi.fn(() => Promise.reject(new Error('denied')));
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    fireEvent.click(dialog.getByRole('button', { name: 'Copia' }));
    expect(await dialog.findByRole('status')).toHaveTextContent(
      'Copia non riuscita: seleziona la password e copiala a mano.',
    );
    expect(writeText).toHaveBeenCalledWith(password);
    expect(
      within(dialog.getByLabelText('Livello di accesso'))
        .getAllByRole('option')
        .map((option) => option.textContent),
    ).toEqual(['Staff', 'Responsabile di sede', 'Amministratore']);

    await user.type(dialog.getByLabelText('Email account'), 'nuovo@bar.it');
    await user.selectOptions(dialog.getByLabelText('Livello di accesso'), 'manager');
    expect(dialog.getByLabelText('Sede gestita')).toHaveValue('s2');
    await user.click(dialog.getByRole('button', { name: 'Salva accessi' }));
    expect(await dialog.findByText('Password troppo corta')).toBeInTheDocument();
    expect(dialog.getByLabelText('Email account')).toHaveValue('nuovo@bar.it');
    await user.click(dialog.getByRole('button', { name: 'Salva accessi' }));
    await waitFor(() => {
      expect(callbacks.onSaved).toHaveBeenCalledWith('Account collegato.');
    });
    expect(callbacks.onClose).toHaveBeenCalled();
    expect(puts[1]?.body).toEqual({
      email: 'nuovo@bar.it',
      password,
      companyRole: 'manager',
      isStoreManager: true,
      storeIds: ['s2'],
      active: true,
      workAreaId: 'wa7',
    });
  });

  it('offers no proposal for a linked account, keeps an owner, and unlinks with no level', async () => {
    const user = userEvent.setup({ delay: null });
    answer('get', `${BASE}/access`, {
      ...noAccount,
      email: 'capo@bar.it',
      role: 'owner',
      workAreaId: null,
    });
    const puts = answer('put', `${BASE}/access`, {});
    renderPeople(<EmployeeAccessDialog open employeeId="e1" {...dialogCallbacks()} />);
    const dialog = within(screen.getByRole('dialog', { name: 'Accessi del dipendente' }));
    expect(await dialog.findByLabelText('Email account')).toHaveValue('capo@bar.it');
    expect(dialog.queryByText(/^Password generata/)).not.toBeInTheDocument();
    expect(dialog.getByLabelText('Password')).toHaveValue('');
    expect(dialog.getByLabelText('Livello di accesso')).toHaveValue('owner');
    expect(dialog.getByRole('option', { name: 'Proprietario' })).toBeInTheDocument();
    // Every location of the company is offered, closed ones included.
    expect(dialog.getAllByRole('checkbox').map((box) => box.parentElement?.textContent)).toEqual([
      'Account attivo',
      'Milano Centro',
      'Torino',
      'Chiuso',
    ]);

    await user.clear(dialog.getByLabelText('Email account'));
    await user.type(dialog.getByLabelText('Password'), 'Nuova1234');
    await user.click(dialog.getByRole('button', { name: 'Salva accessi' }));
    await waitFor(() => {
      expect(puts).toHaveLength(1);
    });
    expect(puts[0]?.body).toMatchObject({
      email: null,
      password: 'Nuova1234',
      companyRole: null,
      workAreaId: null,
    });
  });

  it('shows the read failure and cannot save', async () => {
    answer('get', `${BASE}/access`, refusal(404, 'Dipendente non trovato'));
    renderPeople(<EmployeeAccessDialog open employeeId="e1" {...dialogCallbacks()} />);
    const dialog = within(screen.getByRole('dialog', { name: 'Accessi del dipendente' }));
    expect(await dialog.findByRole('alert')).toHaveTextContent('Dipendente non trovato');
    expect(dialog.getByRole('button', { name: 'Salva accessi' })).toBeDisabled();
  });
});

describe('EmployeeBankDialog', () => {
  it('prefills from the profile, sends values as typed and keeps them on a refusal', async () => {
    const user = userEvent.setup({ delay: null });
    const puts = answer('put', '/companies/c1/payments/employees/e1/bank-account', (call) =>
      call === 1 ? refusal(422, 'IBAN non valido') : {},
    );
    const onVerified = vi.fn();
    const onClose = vi.fn();
    renderPeople(
      <EmployeeBankDialog
        open
        employeeId="e1"
        fullName="Mario Rossi"
        profile={{ ...EMPTY_PROFILE, iban: 'IT60X', address: 'Via Roma 1' }}
        onClose={onClose}
        onVerified={onVerified}
      />,
    );
    const dialog = within(screen.getByRole('dialog', { name: 'Dati bancari dipendente' }));
    expect(dialog.getByText('Mario Rossi · verifica IBAN e indirizzo')).toBeInTheDocument();
    expect(dialog.getByLabelText('Indirizzo del dipendente')).toHaveValue('Via Roma 1');
    expect(dialog.getByLabelText('Paese')).toHaveValue('IT');

    const iban = dialog.getByLabelText('IBAN');
    await user.clear(iban);
    await user.type(iban, 'de89 3704 ');
    await user.clear(dialog.getByLabelText('Paese'));
    await user.type(dialog.getByLabelText('Paese'), 'deu');
    await user.type(dialog.getByLabelText('Città'), ' Berlin');
    await user.click(dialog.getByRole('button', { name: 'Verifica con Revolut' }));
    expect(await dialog.findByRole('alert')).toHaveTextContent('IBAN non valido');
    expect(iban).toHaveValue('DE89 3704 ');
    expect(onVerified).not.toHaveBeenCalled();

    await user.click(dialog.getByRole('button', { name: 'Verifica con Revolut' }));
    await waitFor(() => {
      expect(onVerified).toHaveBeenCalledTimes(1);
    });
    expect(onClose).toHaveBeenCalled();
    expect(puts[1]?.body).toEqual({
      iban: 'DE89 3704 ',
      bic: null,
      addressLine1: 'Via Roma 1',
      addressLine2: null,
      city: ' Berlin',
      postalCode: '',
      country: 'DE',
      verify: true,
    });
  });
});
