import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { http, HttpResponse } from 'msw';
import { Route, Routes } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { apiClient, ApiError } from '../../core/api';
import { isoToDmy, todayIsoDate } from '../../core/format';
import { renderInApp, testCompany, testRealtime, testWorkspace } from '../../test/harness';
import { apiUrl, installMockServer, server } from '../../test/msw';
import { answer, COMPANY_ID, refusal, TEST_STORES } from '../testSupport';
import { testEmployee } from '../testEmployees';
import { EmployeeRecordPage } from './EmployeeRecordPage';
import { HistorySection } from './HistorySection';

installMockServer();

const BASE = '/companies/c1/employees/e1';

const employee = testEmployee({
  jobTitle: 'Barista',
  hiredAt: '2025-03-01',
  inpsCode: 'INPS1',
  email: 'mario@bar.it',
  storeNames: ['Milano Centro', 'Torino'],
  userEmail: 'mario@bar.it',
  userDisplayName: null,
  hasPin: true,
});

const profile = {
  taxCode: 'RSSMRA80A01F205X',
  address: 'Via Roma 1',
  emergencyContactName: 'Anna',
  iban: 'IT60 X054 2811 1010 0000 0123 456',
  ibanVerifiedAt: '2026-02-01T10:00:00.000Z',
  bankName: 'Banca Uno',
  monthlyRateCents: 0,
  shiftHoursMinutes: 450,
  updatedAt: '2026-03-01T10:00:00.000Z',
};

const payProfile = {
  scheme: 'fixed',
  monthlyAmountCents: 0,
  dailyBonusCents: 1250,
  payFrequency: 'weekly',
  payDay: 10,
  validFrom: '2026-01-01',
  validTo: null,
  notes: null,
};

const access = {
  email: 'mario@bar.it',
  role: 'staff',
  isStoreManager: false,
  storeIds: ['s1'],
  active: true,
  workAreaId: 'wa1',
  workAreaName: 'Sala',
};

const payrollRow = (index: number) => ({
  period: `2026-${String((index % 12) + 1).padStart(2, '0')}-01`,
  paymentType: 'salary',
  reference: `R${String(index)}`,
  batchStatus: null,
  netCents: 100000,
  paymentStatus: null,
  status: 'paid',
});

const history = {
  payroll: [
    {
      period: '2026-03-15',
      paymentType: 'salary',
      reference: 'Marzo',
      batchStatus: 'awaiting_bank_action',
      netCents: 145000,
      paymentStatus: 'pending',
      status: 'paid',
    },
  ],
  extras: [
    { itemDate: '2026-03-20', kind: 'gettone', note: 'Evento', amountCents: 2500, status: 'paid' },
  ],
  totals: { paidCents: 2500, pendingCents: 145000 },
};

const sessionOf = (id: string, employeeId: string, status = 'closed') => ({
  id,
  employeeId,
  employeeName: 'X',
  employeeCode: 'X',
  startedAt: '2026-03-02T08:00:00.000Z',
  endedAt: status === 'open' ? null : '2026-03-02T16:05:00.000Z',
  breakMinutes: 30,
  workedMinutes: 455,
  status,
});

const documents = [
  {
    id: 'd1',
    title: 'Contratto 2026',
    description: 'Tempo pieno',
    category: 'contract',
    documentDate: '2026-01-02',
    fileSize: 2048,
    fileName: 'contratto.pdf',
    uploadedByName: 'Anna Verdi',
  },
];

type Reply = Parameters<typeof answer>[2];

type Loads = 'employee' | 'profile' | 'access' | 'pay' | 'history' | 'sessions' | 'documents';

/** Answers the seven loads; `change` replaces some answers (null included). */
function serve(change: Partial<Record<Loads, Reply>> = {}) {
  const reply = (key: Loads, fallback: Reply): Reply => (key in change ? change[key] : fallback);
  return {
    employee: answer('get', BASE, reply('employee', employee)),
    profile: answer('get', `${BASE}/profile`, reply('profile', profile)),
    access: answer('get', `${BASE}/access`, reply('access', access)),
    pay: answer('get', `${BASE}/pay-profile`, reply('pay', payProfile)),
    history: answer(
      'get',
      '/companies/c1/payments/employees/e1/payment-history',
      reply('history', history),
    ),
    sessions: answer('get', '/companies/c1/time-clock/sessions', reply('sessions', [])),
    documents: answer('get', '/companies/c1/staff-documents', reply('documents', documents)),
  };
}

interface Options {
  role?: string;
  fiscalYear?: boolean;
  realtime?: ReturnType<typeof testRealtime>;
}

function renderRecord({ role = 'owner', fiscalYear = false, realtime }: Options = {}) {
  const company = { ...testCompany(COMPANY_ID, 'Bar Centrale'), membershipRole: role };
  const workspace = testWorkspace({
    companies: [company],
    activeCompanyId: COMPANY_ID,
    stores: TEST_STORES,
    activeFiscalYear: fiscalYear ? (company.fiscalYears[1] ?? null) : null,
  });
  return renderInApp(
    <Routes>
      <Route path="/staff/:id" element={<EmployeeRecordPage />} />
      <Route path="/staff" element={null} />
    </Routes>,
    { path: '/staff/e1', workspace, ...(realtime ? { realtime: realtime.value } : {}) },
  );
}

const section = (title: string) => {
  const card = screen.getByRole('heading', { name: title }).closest('.ui-section');
  if (!(card instanceof HTMLElement)) throw new Error(`no section ${title}`);
  return within(card);
};
const tile = (title: string, label: string) =>
  section(title).getByText(label).closest('.record-tile')?.querySelector('.record-tile__value')
    ?.textContent;

async function opened() {
  await screen.findByRole('heading', { level: 1, name: 'Mario Rossi' });
}

describe('EmployeeRecordPage', () => {
  it('shows header, badges and every section of a complete record', async () => {
    serve({
      sessions: [
        sessionOf('x1', 'e2'),
        sessionOf('s-open', 'e1', 'open'),
        ...Array.from({ length: 9 }, (_, index) => sessionOf(`s${String(index)}`, 'e1')),
      ],
    });
    renderRecord({ fiscalYear: true });
    await opened();
    expect(screen.getByText('Barista · M001 · Bar Centrale')).toBeInTheDocument();
    expect(screen.getByText('Esercizio 2026')).toBeInTheDocument();
    expect(screen.getByText('PIN configurato')).toBeInTheDocument();
    expect(screen.queryByText('Sola lettura')).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Sospendi dipendente' })).toBeEnabled();

    expect(
      screen.getAllByRole('heading', { level: 2 }).map((heading) => heading.textContent),
    ).toEqual([
      'Anagrafica',
      'Scheda e accessi',
      'Dati personali',
      'Dati bancari',
      'Pagamento',
      'Storico pagamenti',
      'Documenti',
      'Accordo',
      'Proroga',
      'Permesso di soggiorno',
      'Ultime timbrature',
    ]);
    await waitFor(() => {
      expect(tile('Anagrafica', 'Area di lavoro')).toBe('Sala');
    });
    expect(tile('Anagrafica', 'Sede di lavoro')).toBe('Milano Centro, Torino');
    expect(
      section('Scheda e accessi').getByText('Utente collegato — accesso attivo'),
    ).toBeInTheDocument();
    await waitFor(() => {
      expect(section('Dati bancari').getByText('IT60••••3456')).toBeInTheDocument();
    });
    expect(section('Dati bancari').getByText('Verificato')).toBeInTheDocument();
    expect(
      section('Dati bancari').getByRole('button', { name: 'Aggiorna IBAN' }),
    ).toBeInTheDocument();
    // Zero in the pay scheme is "—", zero in the agreement is money.
    expect(tile('Pagamento', 'Importo mensile')).toBe('—');
    expect(tile('Pagamento', 'Frequenza')).toBe('Settimanale');
    expect(tile('Pagamento', 'Validità')).toMatch(/^01 gen 2026 → …$/);
    expect(tile('Accordo', 'Quotazione mensile')).toMatch(/^0,00\s€$/);
    expect(tile('Accordo', 'Ore turno')).toBe('7,50 h');

    const historyRows = section('Storico pagamenti').getAllByRole('row');
    expect(historyRows.map((row) => row.textContent)).toEqual([
      'VoceImportoStato',
      expect.stringMatching(
        /^Stipendio · MarzoCompetenza Marzo 2026 · Lotto In attesa Revolut1\.450,00\s€In attesa$/,
      ),
      expect.stringMatching(/^Gettone · Evento20 mar 202625,00\s€Pagato$/),
    ]);
    expect(section('Storico pagamenti').getByText(/^In attesa 1\.450,00/)).toBeInTheDocument();

    await waitFor(() => {
      expect(section('Documenti').getByText('02 gen 2026 · 2 KB · Anna Verdi')).toBeInTheDocument();
    });
    expect(screen.queryByText('Scheda incompleta')).not.toBeInTheDocument();

    await waitFor(() => {
      expect(section('Ultime timbrature').getAllByRole('listitem')).toHaveLength(8);
    });
    const first = section('Ultime timbrature').getAllByRole('listitem')[0];
    expect(first).toHaveTextContent('sessione aperta');
    expect(first).toHaveTextContent('Pause 0h 30m');
    expect(first).toHaveTextContent('Lavorate 7h 35m');
    expect(first).toHaveTextContent('Aperta');
  });

  it('limits the time-bound loads to the active fiscal year, or asks without range', async () => {
    const calls = serve();
    const { unmount } = renderRecord({ fiscalYear: true });
    await opened();
    await waitFor(() => {
      expect(calls.documents).toHaveLength(1);
    });
    await waitFor(() => {
      expect(calls.sessions).toHaveLength(1);
    });
    expect(new URL(calls.documents[0]?.url ?? '').search).toBe(
      '?employeeId=e1&from=2026-01-01&to=2026-12-31',
    );
    expect(new URL(calls.history[0]?.url ?? '').search).toBe('?from=2026-01-01&to=2026-12-31');
    expect(new URL(calls.sessions[0]?.url ?? '').search).toBe('?from=2026-01-01&to=2026-12-31');
    unmount();

    const all = serve();
    renderRecord();
    await opened();
    await waitFor(() => {
      expect(all.sessions).toHaveLength(1);
    });
    await waitFor(() => {
      expect(all.history).toHaveLength(1);
    });
    expect(new URL(all.documents[0]?.url ?? '').search).toBe('?employeeId=e1');
    expect(new URL(all.history[0]?.url ?? '').search).toBe('');
    expect(new URL(all.sessions[0]?.url ?? '').search).toBe('');
  });

  it('renders a profile of nulls, unknown values and failed loads with their fallbacks', async () => {
    serve({
      employee: {
        ...employee,
        status: 'on_leave',
        jobTitle: null,
        hiredAt: null,
        inpsCode: null,
        storeNames: [],
        userEmail: null,
        hasPin: false,
      },
      profile: null,
      access: refusal(500, 'Accesso non leggibile'),
      pay: { scheme: 'hourly', payFrequency: 'yearly' },
      history: {
        payroll: [{ period: '2026-03', paymentType: 'loan', netCents: 100, status: 'on_hold' }],
        extras: [{ kind: 'tip', itemDate: 'ieri', amountCents: 50, status: 'weird' }],
        totals: { paidCents: 0, pendingCents: 0 },
      },
      documents: [
        {
          id: 'd9',
          title: 'Senza dimensione',
          category: 'memo',
          documentDate: '2026-02-01',
          fileName: 'x.bin',
        },
      ],
      sessions: refusal(500, 'Sessioni non disponibili'),
    });
    renderRecord({ role: 'manager' });
    await opened();
    expect(screen.getByText('Ruolo non impostato · M001 · Bar Centrale')).toBeInTheDocument();
    expect(screen.getByText('Archiviato')).toBeInTheDocument();
    expect(screen.getByText('Sola lettura')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Sospendi dipendente' })).toBeDisabled();
    expect(screen.queryByRole('button', { name: 'Modifica' })).not.toBeInTheDocument();

    await waitFor(() => {
      expect(section('Documenti').getByText('01 feb 2026')).toBeInTheDocument();
    });
    expect(section('Documenti').getByText('memo')).toBeInTheDocument();
    expect(tile('Anagrafica', 'Area di lavoro')).toBe('Non impostata');
    expect(tile('Anagrafica', 'Sede di lavoro')).toBe('Nessuna sede assegnata');
    expect(tile('Dati personali', 'Codice fiscale')).toBe('—');
    expect(section('Dati bancari').getByText('Nessun IBAN registrato')).toBeInTheDocument();
    expect(section('Dati bancari').getByText('Mancante')).toBeInTheDocument();
    await waitFor(() => {
      expect(tile('Pagamento', 'Schema')).toBe('Manuale');
    });
    expect(tile('Pagamento', 'Frequenza')).toBe('Mensile');
    expect(tile('Accordo', 'Ore turno')).toBe('—');

    const rows = section('Storico pagamenti').getAllByRole('row');
    expect(rows[1]).toHaveTextContent('loanCompetenza 2026-03');
    expect(rows[1]).toHaveTextContent('on_hold');
    expect(rows[2]).toHaveTextContent('tipieri');
    expect(section('Storico pagamenti').getByText(/^Pagato 0,00\s€$/)).toBeInTheDocument();
    expect(section('Storico pagamenti').queryByText(/^In attesa/)).not.toBeInTheDocument();

    await waitFor(() => {
      expect(
        section('Ultime timbrature').getByText('Nessuna timbratura registrata.'),
      ).toBeInTheDocument();
    });
    const banner = screen.getByRole('region', { name: 'Scheda incompleta' });
    expect(within(banner).getByText('7 dati mancanti')).toBeInTheDocument();
    expect(
      within(banner)
        .getAllByRole('listitem')
        .map((item) => item.textContent),
    ).toEqual([
      'Ruolo',
      'Data assunzione',
      'Codice INPS',
      'Codice fiscale',
      'Indirizzo',
      'Contatto emergenza',
      'IBAN verificato',
    ]);
  });

  it('shows the not-found state with Riprova and the way back', async () => {
    const user = userEvent.setup({ delay: null });
    const calls = serve({
      employee: (call: number) => (call === 1 ? refusal(404, 'Dipendente inesistente') : employee),
    });
    renderRecord();
    expect(await screen.findByText('Dipendente non trovato')).toBeInTheDocument();
    expect(screen.getByText('Dipendente inesistente')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Riprova' }));
    await opened();
    expect(calls.employee).toHaveLength(2);

    await user.click(screen.getByRole('button', { name: 'Torna allo staff' }));
    expect(screen.getByTestId('location')).toHaveTextContent(/^\/staff$/);
  });

  it('suspends an archived employee and reactivates a suspended one, without confirmation', async () => {
    const user = userEvent.setup({ delay: null });
    serve({ employee: { ...employee, status: 'archived' } });
    const patches = answer('patch', BASE, (call) =>
      call === 1
        ? { ...employee, status: 'suspended' }
        : call === 2
          ? { ...employee, status: 'active' }
          : refusal(409, 'Stato cambiato da un altro utente'),
    );
    renderRecord();
    await opened();
    await user.click(screen.getByRole('button', { name: 'Sospendi dipendente' }));
    await user.click(await screen.findByRole('button', { name: 'Riattiva dipendente' }));
    await user.click(await screen.findByRole('button', { name: 'Sospendi dipendente' }));
    expect(patches.map((call) => call.body)).toEqual([
      { status: 'suspended' },
      { status: 'active' },
      { status: 'suspended' },
    ]);
    expect(await section('Documenti').findByRole('alert')).toHaveTextContent(
      'Stato cambiato da un altro utente',
    );
    expect(screen.getByText('Attivo')).toBeInTheDocument();
  });

  it('pages the history and goes back to page 1 on a size change, lowering the page when rows shrink', async () => {
    const user = userEvent.setup({ delay: null });
    const eleven = {
      payroll: Array.from({ length: 11 }, (_, index) => payrollRow(index)),
      extras: [],
      totals: { paidCents: 0, pendingCents: 0 },
    };
    serve({ history: eleven });
    renderRecord();
    await opened();
    const history = () => section('Storico pagamenti');
    expect(await history().findByText('1–10 di 11')).toBeInTheDocument();
    expect(history().getByRole('button', { name: 'Pagina precedente' })).toBeDisabled();
    await user.click(history().getByRole('button', { name: 'Pagina successiva' }));
    expect(history().getByText('11–11 di 11')).toBeInTheDocument();
    expect(history().getByText('Pagina 2 di 2')).toBeInTheDocument();
    expect(history().getByRole('button', { name: 'Pagina successiva' })).toBeDisabled();
    await user.selectOptions(history().getByRole('combobox', { name: 'Righe per pagina' }), '20');
    expect(history().getByText('1–11 di 11')).toBeInTheDocument();
    expect(history().getByText('Pagina 1 di 1')).toBeInTheDocument();
  });
});

describe('documents', () => {
  it('uploads as multipart, clears title, description and file but keeps category and date', async () => {
    const user = userEvent.setup({ delay: null });
    const calls = serve();
    // The multipart form as handed to the API client (jsdom's files do not cross into the
    // test server's fetch, so the form is read here).
    const uploads: Record<string, string>[] = [];
    const files: { name: string; text: string }[] = [];
    const upload = vi.spyOn(apiClient, 'upload').mockImplementation(async (path, form) => {
      expect(path).toBe('/companies/c1/staff-documents');
      const fields: Record<string, string> = {};
      for (const [key, value] of form.entries()) {
        if (typeof value === 'string') fields[key] = value;
        else files.push({ name: value.name, text: await value.text() });
      }
      uploads.push(fields);
      if (uploads.length > 1) throw new ApiError('File troppo grande', 413, null);
      return { id: 'd2' };
    });
    renderRecord();
    await opened();
    const documents = () => section('Documenti');
    await waitFor(() => {
      expect(calls.documents).toHaveLength(1);
    });
    await user.type(documents().getByLabelText('Titolo'), ' Busta ');
    await user.type(documents().getByLabelText('Descrizione'), ' Netto ');
    await user.selectOptions(documents().getByLabelText('Categoria'), 'certificate');
    // Without a file nothing is sent.
    await user.click(documents().getByRole('button', { name: 'Carica documento' }));
    expect(uploads).toHaveLength(0);

    await user.upload(
      documents().getByLabelText('File'),
      new File(['%PDF-1'], 'busta "marzo".pdf', { type: 'application/pdf' }),
    );
    await user.click(documents().getByRole('button', { name: 'Carica documento' }));
    await waitFor(() => {
      expect(calls.documents).toHaveLength(2);
    });
    expect(uploads[0]).toEqual({
      employeeId: 'e1',
      title: 'Busta',
      description: 'Netto',
      category: 'certificate',
      documentDate: todayIsoDate(),
    });
    expect(files).toEqual([{ name: 'busta "marzo".pdf', text: '%PDF-1' }]);
    expect(documents().getByLabelText('Titolo')).toHaveValue('');
    expect(documents().getByLabelText('Descrizione')).toHaveValue('');
    expect(documents().getByLabelText('Categoria')).toHaveValue('certificate');
    expect(documents().getByLabelText('Data documento')).toHaveValue(isoToDmy(todayIsoDate()));
    expect(documents().getByLabelText<HTMLInputElement>('File').files).toHaveLength(0);

    // A refusal keeps what was typed and shows the server's message.
    await user.type(documents().getByLabelText('Titolo'), 'X');
    await user.upload(documents().getByLabelText('File'), new File(['x'], 'big.bin'));
    await user.click(documents().getByRole('button', { name: 'Carica documento' }));
    expect(await documents().findByRole('alert')).toHaveTextContent('File troppo grande');
    expect(documents().getByLabelText('Titolo')).toHaveValue('X');
    expect(upload).toHaveBeenCalledTimes(2);
  });

  it('downloads under the file name, deletes after confirmation, one error line cleared by the next action', async () => {
    const user = userEvent.setup({ delay: null });
    const calls = serve();
    const saved: { name: string; type: string }[] = [];
    vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:x');
    vi.spyOn(URL, 'revokeObjectURL').mockReturnValue(undefined);
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      saved.push({ name: this.download, type: this.href });
    });
    let downloads = 0;
    server.use(
      http.get(apiUrl('/companies/c1/staff-documents/d1/download'), () => {
        downloads += 1;
        return downloads === 1
          ? HttpResponse.json({ message: 'Documento non disponibile' }, { status: 404 })
          : new HttpResponse('%PDF', { headers: { 'Content-Type': 'application/pdf' } });
      }),
    );
    const deletes = answer('delete', '/companies/c1/staff-documents/d1', (call) =>
      call === 1
        ? refusal(403, 'Solo gli amministratori')
        : new HttpResponse(null, { status: 204 }),
    );
    renderRecord();
    await opened();
    const documents = () => section('Documenti');
    await user.click(await documents().findByRole('button', { name: 'Scarica' }));
    expect(await documents().findByRole('alert')).toHaveTextContent('Documento non disponibile');
    await user.click(documents().getByRole('button', { name: 'Scarica' }));
    await waitFor(() => {
      expect(saved).toEqual([{ name: 'contratto.pdf', type: 'blob:x' }]);
    });
    expect(documents().queryByRole('alert')).not.toBeInTheDocument();

    await user.click(documents().getByRole('button', { name: 'Elimina Contratto 2026' }));
    const confirm = screen.getByRole('dialog', { name: 'Eliminare “Contratto 2026”?' });
    await user.click(within(confirm).getByRole('button', { name: 'Elimina' }));
    expect(await documents().findByRole('alert')).toHaveTextContent('Solo gli amministratori');
    await user.click(documents().getByRole('button', { name: 'Elimina Contratto 2026' }));
    await user.click(
      within(screen.getByRole('dialog', { name: 'Eliminare “Contratto 2026”?' })).getByRole(
        'button',
        { name: 'Elimina' },
      ),
    );
    await waitFor(() => {
      expect(calls.documents).toHaveLength(2);
    });
    expect(deletes).toHaveLength(2);
    expect(documents().queryByRole('alert')).not.toBeInTheDocument();
    click.mockRestore();
  });
});

describe('dialogs from the page', () => {
  it('shows the access answer as an info line once the dialog closes, and the verified IBAN line', async () => {
    const user = userEvent.setup({ delay: null });
    const calls = serve({ profile: { ...profile, ibanVerifiedAt: null } });
    answer('put', `${BASE}/access`, {
      message: 'Account collegato: la password resta quella attuale.',
    });
    answer('put', '/companies/c1/payments/employees/e1/bank-account', {});
    renderRecord();
    await opened();
    await user.click(section('Scheda e accessi').getByRole('button', { name: 'Gestisci' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Accessi del dipendente' }));
    await user.click(await dialog.findByRole('button', { name: 'Salva accessi' }));
    await waitFor(() => {
      expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    });
    expect(
      section('Scheda e accessi').getByText('Account collegato: la password resta quella attuale.'),
    ).toBeInTheDocument();
    await waitFor(() => {
      expect(calls.employee).toHaveLength(2);
    });

    await user.click(section('Dati bancari').getByRole('button', { name: 'Verifica IBAN' }));
    const bank = within(screen.getByRole('dialog', { name: 'Dati bancari dipendente' }));
    expect(bank.getByLabelText('IBAN')).toHaveValue('IT60 X054 2811 1010 0000 0123 456');
    await user.click(bank.getByRole('button', { name: 'Verifica con Revolut' }));
    expect(
      await section('Dati bancari').findByText('IBAN verificato e pronto per i pagamenti.'),
    ).toBeInTheDocument();
    await waitFor(() => {
      expect(calls.profile).toHaveLength(2);
    });
  });
});

describe('live refresh', () => {
  it('reloads the employee, the profile and the access on employee.changed, nothing else', async () => {
    const realtime = testRealtime();
    const calls = serve();
    renderRecord({ realtime });
    await opened();
    await waitFor(() => {
      expect(calls.documents).toHaveLength(1);
    });
    await waitFor(() => {
      expect(calls.sessions).toHaveLength(1);
    });
    realtime.emit('employee.changed', { companyId: 'c1' });
    await waitFor(() => {
      expect(calls.access).toHaveLength(2);
    });
    await waitFor(() => {
      expect(calls.profile).toHaveLength(2);
    });
    expect(calls.employee).toHaveLength(2);
    expect(
      [calls.pay, calls.history, calls.sessions, calls.documents].map((c) => c.length),
    ).toEqual([1, 1, 1, 1]);
  });
});

describe('history pager', () => {
  const rows = (count: number) => ({
    payroll: Array.from({ length: count }, (_, index) => payrollRow(index)),
    extras: [],
    totals: { paidCents: 0, pendingCents: 0 },
  });

  it('lowers the page to the last one when the rows shrink, and shows no rows as 0–0 di 0', async () => {
    const user = userEvent.setup({ delay: null });
    const view = render(<HistorySection history={rows(23)} waiting={false} error={null} />);
    await user.click(screen.getByRole('button', { name: 'Pagina successiva' }));
    await user.click(screen.getByRole('button', { name: 'Pagina successiva' }));
    expect(screen.getByText('21–23 di 23')).toBeInTheDocument();
    view.rerender(<HistorySection history={rows(12)} waiting={false} error={null} />);
    expect(screen.getByText('11–12 di 12')).toBeInTheDocument();
    expect(screen.getByText('Pagina 2 di 2')).toBeInTheDocument();
    view.rerender(<HistorySection history={rows(0)} waiting={false} error={null} />);
    expect(screen.getByText('Nessun pagamento registrato.')).toBeInTheDocument();
    expect(screen.getByText('0–0 di 0')).toBeInTheDocument();
    expect(screen.getByText('Pagina 1 di 1')).toBeInTheDocument();
    expect(screen.getByText('0–0 di 0')).toHaveAttribute('aria-live', 'polite');
  });
});
