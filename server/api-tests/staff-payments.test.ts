import { randomUUID } from 'node:crypto';

import { beforeAll, describe, expect, it } from 'vitest';

import { advanceClock, call, expectError, type Company, type Session } from './support/api';
import { signInDemo } from './support/demo';
import {
  expectRefusal,
  isoInstant,
  read,
  uniqueCode,
  type BankConnectionStatus,
  type BankPaymentAnswer,
  type CashPaymentAnswer,
  type Employee,
  type LedgerEntry,
  type LedgerEntryDetail,
  type LedgerPage,
  type PayrollPreviewEntry,
} from './support/records';
import { socketOpener } from './support/socket';

interface PaymentLine {
  employeeId: string;
  paymentType: string;
  amountCents: number;
  reference: string | null;
}

let owner: Session;
let admin: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
const connect = socketOpener();

const paymentsPath = (company: Company) => `/companies/${company.id}/payments`;

function ledger(query: Record<string, string>, company = bar, token = admin.token) {
  const search = new URLSearchParams({ page: '1', pageSize: '100', ...query });
  return read<LedgerPage>(`${paymentsPath(company)}/employee-ledger?${search.toString()}`, token);
}

async function preview(period: string, company = bar): Promise<Map<string, PayrollPreviewEntry>> {
  const answer = await read<{ employees: PayrollPreviewEntry[] }>(
    `${paymentsPath(company)}/payroll-preview?period=${period}`,
    admin.token,
  );
  return new Map(answer.employees.map((entry) => [entry.employeeId, entry]));
}

function line(
  employee: { id: string },
  amountCents: number,
  paymentType = 'bonus',
  reference: string | null = null,
): PaymentLine {
  return { employeeId: employee.id, paymentType, amountCents, reference };
}

/** A payment request as the wizard sends it, with a fresh key. */
function request(items: unknown, extra: Record<string, unknown> = {}) {
  return {
    idempotencyKey: randomUUID(),
    period: '2026-03',
    title: 'Pagamento singolo 2026-03',
    items,
    ...extra,
  };
}

function pay<T = CashPaymentAnswer>(
  method: 'cash' | 'bank',
  body: unknown,
  { company = bar, token = admin.token } = {},
) {
  return call<T>('POST', `${paymentsPath(company)}/employee-${method}-payments`, {
    token,
    json: body,
  });
}

async function payCash(items: PaymentLine[], extra: Record<string, unknown> = {}) {
  const reply = await pay('cash', request(items, extra));
  expect(reply.status, JSON.stringify(reply.body)).toBe(201);
  return reply.body;
}

async function newEmployee(
  firstName: string,
  lastName: string,
  company = bar,
  status = 'active',
): Promise<Employee> {
  const reply = await call<Employee>('POST', `/companies/${company.id}/employees`, {
    token: owner.token,
    json: {
      employeeCode: uniqueCode('PAY'),
      firstName,
      lastName,
      jobTitle: 'Barista',
      status,
      storeIds: [],
    },
  });
  expect(reply.status, JSON.stringify(reply.body)).toBe(201);
  return reply.body;
}

/** Every ledger entry of the employee, newest first. */
async function entriesOf(employee: { id: string }): Promise<LedgerEntry[]> {
  return (await ledger({ employeeId: employee.id })).items;
}

beforeAll(async () => {
  ({ owner, admin, manager, member, bar, lake } = await signInDemo());
});

describe('employee ledger', () => {
  let lia: Employee;
  let ugo: Employee;

  beforeAll(async () => {
    lia = await newEmployee('Lia', 'Scontrinaro');
    ugo = await newEmployee('Ugo', 'Percentuale');
    // One request at a time, a second apart, so that each is newer than the one before.
    const payments: [Employee, number, string, string, string | null][] = [
      [lia, 1000, 'bonus', '2026-01', 'Premio 50%_extra'],
      [lia, 2000, 'salary', '2026-01', 'Premio 50xxextra'],
      [lia, 3000, 'advance', '2026-02', 'Rimborso_treno'],
      [ugo, 4000, 'reimbursement', '2026-02', 'Rimborsoxtreno'],
      [ugo, 5000, 'bonus', '2026-02', 'Grazie!'],
      [ugo, 6000, 'bonus', '2026-02', null],
    ];
    for (const [employee, cents, type, period, reference] of payments) {
      await payCash([line(employee, cents, type, reference)], { period });
      await advanceClock(1);
    }
  });

  it('searches names, codes and references, its wildcards taken as they are typed', async () => {
    const cases: [string, (string | null)[]][] = [
      ['50%_', ['Premio 50%_extra']],
      ['%', ['Premio 50%_extra']],
      ['o_t', ['Rimborso_treno']],
      ['!', ['Grazie!']],
      ['  RIMBORSO  ', ['Rimborsoxtreno', 'Rimborso_treno']],
      ['lia scontrinaro', ['Rimborso_treno', 'Premio 50xxextra', 'Premio 50%_extra']],
      ['Percentuale Ugo', [null, 'Grazie!', 'Rimborsoxtreno']],
      [ugo.employeeCode.toLowerCase(), [null, 'Grazie!', 'Rimborsoxtreno']],
    ];
    for (const [q, references] of cases) {
      const page = await ledger({ q });
      expect(
        page.items.map((entry) => entry.reference),
        q,
      ).toEqual(references);
      expect(page.total, q).toBe(references.length);
    }
  });

  it('filters, pages newest first and totals over every page', async () => {
    const all = await entriesOf(lia);
    expect(all.map((entry) => [entry.amountCents, entry.paymentType, entry.period])).toEqual([
      [3000, 'advance', '2026-02'],
      [2000, 'salary', '2026-01'],
      [1000, 'bonus', '2026-01'],
    ]);
    expect(all[0]).toMatchObject({
      source: 'employee_payment',
      employeeName: 'Lia Scontrinaro',
      employeeCode: lia.employeeCode,
      paymentMethod: 'cash',
    });
    // One request, one batch: three requests, three batches.
    expect(new Set(all.map((entry) => entry.batchId ?? 'none')).size).toBe(3);
    expect(all[0]?.paidAt).toMatch(/^\d{4}-\d\d-\d\d$/);

    const paidOn = all[0]?.paidAt ?? '';
    const cases: [Record<string, string>, number[], number, number][] = [
      [{ period: '2026-01' }, [2000, 1000], 2, 3000],
      [{ type: 'salary' }, [2000], 1, 2000],
      [{ period: '2026-02', type: 'salary' }, [], 0, 0],
      [{ from: paidOn, to: paidOn }, [3000, 2000, 1000], 3, 6000],
      [{ to: '2000-12-31' }, [], 0, 0],
      [{ pageSize: '2' }, [3000, 2000], 3, 6000],
      [{ pageSize: '2', page: '2' }, [1000], 3, 6000],
      [{ pageSize: '2', page: '3' }, [], 3, 6000],
      [{ period: '', type: '', q: '   ' }, [3000, 2000, 1000], 3, 6000],
    ];
    for (const [query, amounts, total, totalCents] of cases) {
      const page = await ledger({ employeeId: lia.id, ...query });
      const name = JSON.stringify(query);
      expect(
        page.items.map((entry) => entry.amountCents),
        name,
      ).toEqual(amounts);
      expect([page.total, page.totalCents], name).toEqual([total, totalCents]);
    }
  });

  it('refuses a query it cannot answer, with a message', async () => {
    const queries: Record<string, string>[] = [
      { pageSize: '101' },
      { pageSize: '0' },
      { page: '0' },
      { page: 'due' },
      { period: '2026-13' },
      { period: '2026-3' },
      { type: 'tips' },
      { from: '2026-02-30' },
    ];
    for (const query of queries) {
      const search = new URLSearchParams({ page: '1', pageSize: '25', ...query });
      const reply = await call('GET', `${paymentsPath(bar)}/employee-ledger?${search.toString()}`, {
        token: admin.token,
      });
      expect(reply.status, JSON.stringify(query)).toBe(422);
      expect(Object.keys(reply.body as object)).toEqual(['message']);
    }
  });

  it('opens one entry with its batch, and no entry of another source or company', async () => {
    const [entry] = await entriesOf(ugo);
    if (entry === undefined) throw new Error('Ugo has no payment');
    const path = (company: Company, source: string, id: string) =>
      `${paymentsPath(company)}/employee-ledger/${encodeURIComponent(source)}/${encodeURIComponent(id)}`;
    const detail = await read<LedgerEntryDetail>(path(bar, entry.source, entry.id), admin.token);
    expect(detail).toMatchObject({
      ...entry,
      employeeId: ugo.id,
      employeeEmail: null,
      sourceKind: 'manual',
      ibanMasked: null,
      batchChannel: 'cash',
      batchStatus: 'paid',
      paymentItemStatus: null,
      runStatus: null,
    });
    expect([detail.createdAt, detail.batchPaidAt]).toEqual([
      expect.stringMatching(isoInstant) as unknown,
      expect.stringMatching(isoInstant) as unknown,
    ]);
    for (const [company, source, id] of [
      [bar, 'payroll_item', entry.id],
      [bar, entry.source, randomUUID()],
      [lake, entry.source, entry.id],
    ] as const) {
      expectError(
        await call('GET', path(company, source, id), { token: owner.token }),
        404,
        'Pagamento non trovato.',
      );
    }
  });
});

describe('payroll preview', () => {
  it('refuses a period that is not a month', async () => {
    for (const query of ['', '?period=', '?period=2026-13', '?period=2026-1', '?period=marzo']) {
      expectRefusal(
        await call('GET', `${paymentsPath(bar)}/payroll-preview${query}`, { token: admin.token }),
        422,
        /mese di competenza/,
      );
    }
  });

  it('lists the active employees and marks a salary already paid in that month', async () => {
    const [paid, idle, suspended] = await Promise.all([
      newEmployee('Pia', 'Mensile'),
      newEmployee('Ivo', 'Mensile'),
      newEmployee('Eva', 'Sospesa', bar, 'suspended'),
    ]);
    await payCash([line(paid, 150000, 'salary'), line(idle, 5000, 'bonus')], {
      period: '2030-04',
    });
    const april = await preview('2030-04');
    const may = await preview('2030-05');
    expect(april.get(paid.id)).toEqual({
      employeeId: paid.id,
      employeeName: 'Pia Mensile',
      employeeCode: paid.employeeCode,
      monthlyAmountCents: 0,
      salaryAlreadyExists: true,
      ibanVerified: false,
    });
    expect(april.get(idle.id)?.salaryAlreadyExists).toBe(false);
    expect(may.get(paid.id)?.salaryAlreadyExists).toBe(false);
    expect(april.has(suspended.id)).toBe(false);
  });
});

describe('cash payments', () => {
  it('records the payments as paid at once and answers the receipt', async () => {
    const [nora, otto] = await Promise.all([
      newEmployee('Nora', 'Contanti'),
      newEmployee('Otto', "D'Angelo"),
    ]);
    const socket = await connect(admin);
    const answer = await payCash([
      line(nora, 1250, 'bonus', '  Turno extra  '),
      line(otto, 10000, 'salary', '   '),
      line(nora, 99, 'reimbursement'),
    ]);
    expect(answer).toEqual({
      totalCents: 11349,
      receipt: [
        { ...line(nora, 1250, 'bonus', 'Turno extra'), employeeName: 'Nora Contanti' },
        { ...line(otto, 10000, 'salary'), employeeName: "Otto D'Angelo" },
        { ...line(nora, 99, 'reimbursement'), employeeName: 'Nora Contanti' },
      ],
    });
    const event = await socket.waitForEvent((e) => e.kind === 'payment.changed');
    expect(event.companyId).toBe(bar.id);

    const entries = await entriesOf(nora);
    expect(entries.map((e) => [e.amountCents, e.paymentMethod, e.reference])).toEqual(
      expect.arrayContaining([
        [1250, 'cash', 'Turno extra'],
        [99, 'cash', null],
      ]),
    );
    expect(entries).toHaveLength(2);
    expect(entries[0]?.batchId).toBe(entries[1]?.batchId);
  });

  it('refuses the whole request when any line cannot be paid, writing nothing', async () => {
    const [rita, stranger] = await Promise.all([
      newEmployee('Rita', 'Rifiutata'),
      newEmployee('Sara', 'Lago', lake),
    ]);
    const good = line(rita, 1000);
    const key = randomUUID();
    const cases: [string, unknown, number, RegExp][] = [
      ['no lines', request([]), 422, /almeno un pagamento/],
      ['no items key', { ...request([]), items: undefined }, 422, /almeno un pagamento/],
      ['items not a list', request({ employeeId: rita.id }), 400, /elenco/],
      ['a line not an object', request([good, 'x']), 400, /Riga 2/],
      ['no employee', request([good, { ...good, employeeId: '' }]), 422, /Seleziona un dipendente/],
      ['another company’s employee', request([good, line(stranger, 1000)]), 422, /Riga 2/],
      ['a made-up employee', request([good, line({ id: randomUUID() }, 1000)]), 422, /Riga 2/],
      ['unknown type', request([good, line(rita, 1000, 'tips')]), 422, /tipo di pagamento/],
      ['amount 0', request([good, line(rita, 0)]), 422, /maggiori di zero/],
      ['negative amount', request([good, line(rita, -500)]), 422, /maggiori di zero/],
      ['amount in text', request([good, { ...good, amountCents: '1000' }]), 400, /numero intero/],
      ['decimal amount', request([good, { ...good, amountCents: 10.5 }]), 400, /numero intero/],
      ['not a month', request([good], { period: '2026-13' }), 422, /mese di competenza/],
      ['no key', { ...request([good]), idempotencyKey: undefined }, 422, /idempotencyKey/],
      ['title not text', request([good], { title: 7 }), 400, /title/],
    ];
    for (const [name, body, status, message] of cases) {
      const keyed = body as Record<string, unknown>;
      if (keyed.idempotencyKey !== undefined) keyed.idempotencyKey = key;
      const reply = await pay('cash', body);
      expect(reply.status, name).toBe(status);
      expect((reply.body as unknown as { message: string }).message, name).toMatch(message);
    }
    expect(await entriesOf(rita)).toEqual([]);
    expect((await ledger({ employeeId: stranger.id }, lake, owner.token)).items).toEqual([]);

    // Nothing kept the key either: a good request with it now pays.
    const reply = await pay('cash', { ...request([good]), idempotencyKey: key });
    expect(reply.status).toBe(201);
    expect(await entriesOf(rita)).toHaveLength(1);
  });

  it('answers a repeated request once and refuses its key with other data', async () => {
    const tina = await newEmployee('Tina', 'Ripetuta');
    const body = request([line(tina, 4200, 'advance', 'Anticipo')]);
    const first = await pay('cash', body);
    const again = await pay('cash', body);
    expect(first.status).toBe(201);
    expect(again).toEqual(first);
    expect(await entriesOf(tina)).toHaveLength(1);

    expectError(
      await pay('cash', { ...body, items: [line(tina, 4300, 'advance', 'Anticipo')] }),
      409,
      'Questa operazione risulta già registrata con dati diversi: aggiorna la pagina per vedere cosa è stato creato.',
    );
    expect((await entriesOf(tina)).map((e) => e.amountCents)).toEqual([4200]);
  });
});

describe('bank payments', () => {
  /** Bar Centrale's employees whose IBAN is verified, from the payroll preview. */
  let verified: PayrollPreviewEntry[];
  let adminEmployee: Employee;

  beforeAll(async () => {
    verified = [...(await preview('2031-01')).values()].filter((entry) => entry.ibanVerified);
    const staff = await read<Employee[]>(`/companies/${bar.id}/employees`, owner.token);
    const linked = staff.find((employee) => employee.userEmail === 'admin@mirtel.test');
    if (linked === undefined) throw new Error('no Bar Centrale employee is linked to the admin');
    adminEmployee = linked;
    if (verified.length < 2 || !verified.some((entry) => entry.employeeId === linked.id)) {
      throw new Error('the demo needs verified IBANs, the admin’s own among them');
    }
  });

  const someoneElse = () => {
    const other = verified.find((entry) => entry.employeeId !== adminEmployee.id);
    if (other === undefined) throw new Error('no other verified employee');
    return { id: other.employeeId };
  };

  /** Sends bank payments and answers the batch id the change event names. */
  async function payByBank(body: unknown, token = admin.token) {
    const socket = await connect(owner);
    const reply = await pay<BankPaymentAnswer>('bank', body, { token });
    expect(reply.status, JSON.stringify(reply.body)).toBe(201);
    const event = await socket.waitForEvent((e) => e.kind === 'payment.changed');
    socket.close();
    return { answer: reply.body, batchId: event.entityId ?? '' };
  }

  async function bankStep(batchId: string, step: 'authorise' | 'execute', json: unknown = {}) {
    const reply = await call('POST', `/dev/bank/batches/${batchId}/${step}`, {
      token: owner.token,
      json,
    });
    expect(reply.status, JSON.stringify(reply.body)).toBe(200);
  }

  it('names every employee without a verified IBAN and sends nothing', async () => {
    const [vera, walter] = await Promise.all([
      newEmployee('Vera', 'Senzaiban'),
      newEmployee('Walter', 'Senzaiban'),
    ]);
    const reply = await pay(
      'bank',
      request(
        [
          line(vera, 1000, 'salary'),
          line(someoneElse(), 1000, 'salary'),
          line(walter, 500),
          line(vera, 10),
        ],
        { period: '2031-02' },
      ),
    );
    expectRefusal(reply, 422, /Vera Senzaiban, Walter Senzaiban\b/);
    const february = await preview('2031-02');
    expect(february.get(someoneElse().id)?.salaryAlreadyExists).toBe(false);
    expect(february.get(vera.id)?.salaryAlreadyExists).toBe(false);
  });

  it('asks another administrator to approve the payer’s own salary', async () => {
    const own = line(adminEmployee, 180000, 'salary');
    const cases: [string | undefined, RegExp][] = [
      [undefined, /include il tuo stipendio/],
      ['   ', /include il tuo stipendio/],
      ['admin@mirtel.test', /diverso da te/],
      ['manager@mirtel.test', /owner o admin/],
      ['member@mirtel.test', /owner o admin/],
      ['nessuno@mirtel.test', /owner o admin/],
    ];
    for (const [secondApproverEmail, message] of cases) {
      const body = request([line(someoneElse(), 1000), own], {
        period: '2031-03',
        ...(secondApproverEmail === undefined ? {} : { secondApproverEmail }),
      });
      expectRefusal(await pay('bank', body), 422, message);
    }
    expect((await preview('2031-03')).get(adminEmployee.id)?.salaryAlreadyExists).toBe(false);

    // Another owner approves; the owner pays an administrator's salary without one.
    const { answer } = await payByBank(
      request([own], { period: '2031-03', secondApproverEmail: ' OWNER@mirtel.test ' }),
    );
    expect(answer.totalCents).toBe(180000);
    await payByBank(request([own], { period: '2031-04' }), owner.token);
    // Someone else's salary and the payer's own bonus need no approver.
    await payByBank(
      request([line(someoneElse(), 2000, 'salary'), line(adminEmployee, 500, 'bonus')], {
        period: '2031-05',
      }),
    );
  });

  it('shows transfers in the ledger only once the bank executed them', async () => {
    const other = someoneElse();
    const body = request(
      [line(adminEmployee, 30000, 'salary', 'Stipendio giugno'), line(other, 45000, 'salary')],
      { period: '2031-06', secondApproverEmail: 'owner@mirtel.test' },
    );
    const { answer, batchId } = await payByBank(body);
    expect(answer.totalCents).toBe(75000);
    // The same request again is the same batch, not a second one.
    const again = await pay<BankPaymentAnswer>('bank', body);
    expect(again.body).toEqual(answer);

    const inJune = { period: '2031-06' };
    expect((await ledger(inJune)).total).toBe(0);
    const waiting = await preview('2031-06');
    expect(waiting.get(adminEmployee.id)?.salaryAlreadyExists).toBe(true);
    expect(waiting.get(other.id)?.salaryAlreadyExists).toBe(true);

    await bankStep(batchId, 'authorise');
    expect((await ledger(inJune)).total).toBe(0);
    await bankStep(batchId, 'execute', { failedItemIds: [] });
    const executed = await ledger(inJune);
    expect(executed.total).toBe(2);
    expect(executed.totalCents).toBe(75000);
    expect(new Set(executed.items.map((e) => [e.paymentMethod, e.batchId].join()))).toEqual(
      new Set([`bank,${batchId}`]),
    );
    const entry = executed.items.find((e) => e.reference === 'Stipendio giugno');
    if (entry === undefined) throw new Error('the executed salary is missing');
    const detail = await read<LedgerEntryDetail>(
      `${paymentsPath(bar)}/employee-ledger/${entry.source}/${entry.id}`,
      admin.token,
    );
    expect(detail).toMatchObject({
      batchChannel: 'bank',
      batchStatus: 'paid',
      paymentItemStatus: 'paid',
    });
    expect(detail.ibanMasked).toMatch(/^[A-Z]{2}\d\d .*\*/);
    expect(detail.batchPaidAt).toMatch(isoInstant);
    expect((await preview('2031-06')).get(other.id)?.salaryAlreadyExists).toBe(true);
  });

  it('keeps the batch as a draft and says why when the bank is not configured', async () => {
    const before = await read<BankConnectionStatus>(
      `/payments/revolut/status?companyId=${bar.id}`,
      owner.token,
    );
    const configure = (json: unknown) =>
      call('PUT', `/dev/bank/${bar.id}`, { token: owner.token, json });
    expect((await configure({ configured: false })).status).toBe(200);
    try {
      const other = someoneElse();
      const { answer } = await payByBank(
        request([line(other, 7000, 'salary')], { period: '2031-07' }),
      );
      expect(answer.totalCents).toBe(7000);
      expect(answer.message).toEqual(expect.any(String));
      expect((await preview('2031-07')).get(other.id)?.salaryAlreadyExists).toBe(true);
      expect((await ledger({ period: '2031-07' })).total).toBe(0);
    } finally {
      expect((await configure({ configured: before.configured })).status).toBe(200);
    }
  });
});

describe('bank connection status', () => {
  it('answers the owners and administrators of the company only', async () => {
    const statusOf = (companyId: string, session: Session) =>
      call<BankConnectionStatus>(
        'GET',
        `/payments/revolut/status?companyId=${encodeURIComponent(companyId)}`,
        {
          token: session.token,
        },
      );
    const barStatus = await statusOf(bar.id, admin);
    expect(barStatus.status).toBe(200);
    expect(barStatus.body).toMatchObject({ configured: true, mode: 'sandbox', issues: [] });
    expect(Object.keys(barStatus.body).sort()).toEqual(
      [
        'apiBase',
        'configured',
        'issues',
        'lastWebhookAt',
        'mode',
        'sourceAccountConfigured',
        'webhookConfigured',
      ].sort(),
    );
    const lakeStatus = await statusOf(lake.id, owner);
    expect(lakeStatus.status).toBe(200);
    expect(lakeStatus.body.configured).toBe(false);

    const refusals: [string, Session, string][] = [
      ['Non hai i permessi per questa operazione.', manager, bar.id],
      ['Non hai i permessi per questa operazione.', member, lake.id],
      ['Non hai accesso a questa società.', member, bar.id],
      ['Non hai accesso a questa società.', manager, lake.id],
      ['Non hai accesso a questa società.', admin, randomUUID()],
    ];
    for (const [message, session, companyId] of refusals) {
      expectError(await statusOf(companyId, session), 403, message);
    }
    expectRefusal(
      await call('GET', '/payments/revolut/status', { token: admin.token }),
      422,
      /società/,
    );
  });
});
