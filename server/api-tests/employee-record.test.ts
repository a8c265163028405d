import { beforeAll, describe, expect, it } from 'vitest';

import { call, type Company, type Session } from './support/api';
import { expectRefusal, read, uniqueCode, type Employee } from './support/records';
import { signInDemo } from './support/demo';
import { socketOpener } from './support/socket';

let owner: Session;
let admin: Session;
let manager: Session;
let bar: Company;
const connect = socketOpener();

type Profile = Record<string, string | number | null>;

interface History {
  payroll: { period: string; netCents: number; status: string; paymentStatus: string | null }[];
  extras: { itemDate: string; kind: string; amountCents: number; status: string }[];
  totals: { paidCents: number; pendingCents: number };
}

/** Every key the sheet sends, as it sends them when the profile is filled in. */
const fullSheet: Profile = {
  birthDate: '1991-04-30',
  birthPlace: 'Modena',
  address: 'Via Emilia 1, Modena',
  taxCode: 'rssmra91d30f257x',
  idCardNumber: 'CA00000AA',
  passportNumber: null,
  associationCode: 'A-1',
  notes: 'Prima riga\nseconda riga',
  iban: 'it60 x054 2811 1010 0000 0123 456',
  bankName: 'Banca di Prova',
  bic: 'uncritmm',
  emergencyContactName: 'Anna',
  emergencyContactRelation: 'Sorella',
  emergencyContactPhone: '+39 333 0000000',
  residencePermitType: null,
  residencePermitNumber: null,
  residencePermitIssuedAt: null,
  residencePermitExpiresAt: null,
  residencePermitReason: null,
  residencePermitRenewal: null,
  extensionFrom: '2026-01-01',
  extensionTo: '2026-06-30',
  agreementStartMonth: 1,
  agreementEndMonth: 12,
  agreementStartYear: 2026,
  agreementEndYear: 2026,
  monthlyRateCents: 150000,
  shiftHoursMinutes: 450,
  monthlyShifts: 20,
  agreementNotes: null,
};

async function newEmployee(company: Company = bar): Promise<Employee> {
  const reply = await call<Employee>('POST', `/companies/${company.id}/employees`, {
    token: owner.token,
    json: {
      employeeCode: uniqueCode('REC'),
      firstName: 'Prova',
      lastName: 'Scheda',
      jobTitle: 'Barista',
      status: 'active',
      storeIds: [],
    },
  });
  expect(reply.status).toBe(201);
  return reply.body;
}

const employeePath = (employee: Employee, rest: string, company: Company = bar) =>
  `/companies/${company.id}/employees/${employee.id}${rest}`;
const bankPath = (employee: Employee) =>
  `/companies/${bar.id}/payments/employees/${employee.id}/bank-account`;

function verifyIban(employee: Employee, iban: string, extra: Record<string, unknown> = {}) {
  return call('PUT', bankPath(employee), {
    token: admin.token,
    json: {
      iban,
      bic: null,
      addressLine1: 'Via Roma 1',
      addressLine2: null,
      city: 'Bologna',
      postalCode: '40121',
      country: 'IT',
      verify: true,
      ...extra,
    },
  });
}

beforeAll(async () => {
  ({ owner, admin, manager, bar } = await signInDemo());
});

describe('employee profile', () => {
  it('answers every field null before anything is saved, then what the sheet saved', async () => {
    const employee = await newEmployee();
    const empty = await read<Profile>(employeePath(employee, '/profile'), manager.token);
    expect(Object.keys(empty).length).toBeGreaterThanOrEqual(37);
    expect(Object.values(empty).every((value) => value === null)).toBe(true);

    const saved = await call('PATCH', employeePath(employee, '/profile'), {
      token: admin.token,
      json: fullSheet,
    });
    expect(saved.status).toBe(200);
    const profile = await read<Profile>(employeePath(employee, '/profile'), manager.token);
    expect(profile).toMatchObject({
      ...fullSheet,
      taxCode: 'RSSMRA91D30F257X',
      iban: 'IT60X0542811101000000123456',
      bic: 'UNCRITMM',
      ibanVerifiedAt: null,
      bankAddressLine1: null,
    });
    expect(profile.updatedAt).toEqual(expect.any(String));

    // A body with some keys replaces those and keeps the rest.
    await call('PATCH', employeePath(employee, '/profile'), {
      token: admin.token,
      json: { notes: null, monthlyShifts: 22 },
    });
    expect(await read<Profile>(employeePath(employee, '/profile'), manager.token)).toMatchObject({
      notes: null,
      monthlyShifts: 22,
      birthPlace: 'Modena',
      monthlyRateCents: 150000,
    });
  });

  it('keeps the bank address and the verification until the IBAN itself changes', async () => {
    const employee = await newEmployee();
    expect((await verifyIban(employee, 'it60 x054 2811 1010 0000 0123 456')).status).toBe(200);
    const verified = await read<Profile>(employeePath(employee, '/profile'), admin.token);
    expect(verified).toMatchObject({
      iban: 'IT60X0542811101000000123456',
      bankAddressLine1: 'Via Roma 1',
      bankCity: 'Bologna',
      bankCountry: 'IT',
    });
    expect(verified.ibanVerifiedAt).toEqual(expect.any(String));

    // The same IBAN written with other spaces is no change.
    await call('PATCH', employeePath(employee, '/profile'), {
      token: admin.token,
      json: { ...fullSheet, iban: 'IT60 X054 2811 1010 0000 0123 456' },
    });
    const same = await read<Profile>(employeePath(employee, '/profile'), admin.token);
    expect(same.ibanVerifiedAt).toBe(verified.ibanVerifiedAt);
    expect(same.bankAddressLine1).toBe('Via Roma 1');

    await call('PATCH', employeePath(employee, '/profile'), {
      token: admin.token,
      json: { ...fullSheet, iban: 'IT02L1234512345123456789012' },
    });
    const changed = await read<Profile>(employeePath(employee, '/profile'), admin.token);
    expect(changed).toMatchObject({ ibanVerifiedAt: null, bankAddressLine1: 'Via Roma 1' });
  });

  it('refuses months, years and counts that are not whole or out of range, keeping what was stored', async () => {
    const employee = await newEmployee();
    await call('PATCH', employeePath(employee, '/profile'), {
      token: admin.token,
      json: fullSheet,
    });
    const cases: [Profile, RegExp][] = [
      [{ agreementStartMonth: 13 }, /Mese inizio/],
      [{ agreementEndMonth: 0 }, /Mese fine/],
      [{ agreementStartMonth: 7.5 }, /intero/],
      [{ agreementEndYear: 2026.5 }, /intero/],
      [{ monthlyShifts: 20.5 }, /intero/],
      [{ monthlyRateCents: -100 }, /Quotazione mensile/],
      [{ birthDate: '31/02/1991' }, /Data di nascita/],
      [{ extensionTo: '2026-02-30' }, /Proroga a/],
    ];
    for (const [change, message] of cases) {
      expectRefusal(
        await call('PATCH', employeePath(employee, '/profile'), {
          token: admin.token,
          json: { ...fullSheet, notes: 'cambiata', ...change },
        }),
        422,
        message,
      );
    }
    expect(await read<Profile>(employeePath(employee, '/profile'), admin.token)).toMatchObject({
      notes: fullSheet.notes,
      agreementStartMonth: 1,
      monthlyShifts: 20,
    });
  });
});

describe('pay profile', () => {
  it('is null until saved, then upserts and checks what the form sends', async () => {
    const employee = await newEmployee();
    expect(await read(employeePath(employee, '/pay-profile'), manager.token)).toBeNull();
    const body = {
      scheme: 'mixed',
      monthlyAmountCents: 120000,
      dailyBonusCents: 0,
      payFrequency: 'weekly',
      payDay: 15,
      validFrom: '2026-01-01',
      validTo: null,
      notes: '  Bonifico il 15  ',
    };
    expect(
      (
        await call('PATCH', employeePath(employee, '/pay-profile'), {
          token: admin.token,
          json: body,
        })
      ).status,
    ).toBe(200);
    expect(await read(employeePath(employee, '/pay-profile'), manager.token)).toMatchObject({
      ...body,
      notes: 'Bonifico il 15',
      updatedAt: expect.any(String) as unknown,
    });

    const cases: [Record<string, unknown>, RegExp][] = [
      [{ scheme: 'hourly' }, /Schema/],
      [{ payFrequency: 'daily' }, /Frequenza/],
      [{ payDay: 0 }, /Giorno di paga/],
      [{ payDay: 32 }, /Giorno di paga/],
      [{ monthlyAmountCents: -1 }, /Importo mensile/],
      [{ dailyBonusCents: -5 }, /Bonus giornaliero/],
      [{ validTo: '2026-13-01' }, /Valido al/],
    ];
    for (const [change, message] of cases) {
      expectRefusal(
        await call('PATCH', employeePath(employee, '/pay-profile'), {
          token: admin.token,
          json: { ...body, ...change },
        }),
        422,
        message,
      );
    }
    await call('PATCH', employeePath(employee, '/pay-profile'), {
      token: admin.token,
      json: { ...body, payDay: null },
    });
    expect(await read(employeePath(employee, '/pay-profile'), manager.token)).toMatchObject({
      scheme: 'mixed',
      payDay: null,
    });
  });
});

describe('bank account verification', () => {
  it('stores nothing for an IBAN the bank refuses', async () => {
    const employee = await newEmployee();
    for (const iban of [
      'IT61X0542811101000000123456',
      'IT60X05428111010000001234',
      'XX00 1234',
      '',
    ]) {
      const reply = await verifyIban(employee, iban);
      expect([400, 422]).toContain(reply.status);
      expect(Object.keys(reply.body as object)).toEqual(['message']);
    }
    expectRefusal(
      await verifyIban(employee, 'IT60X0542811101000000123456', { country: 'Italia' }),
      422,
      /paese/i,
    );
    expect(await read<Profile>(employeePath(employee, '/profile'), admin.token)).toMatchObject({
      iban: null,
      ibanVerifiedAt: null,
      bankAddressLine1: null,
    });
  });

  it('announces the profile, pay, bank and access changes as employee.changed', async () => {
    const employee = await newEmployee();
    const socket = await connect(manager);
    const writes: [string, () => Promise<{ status: number }>][] = [
      [
        'profile',
        () =>
          call('PATCH', employeePath(employee, '/profile'), {
            token: admin.token,
            json: fullSheet,
          }),
      ],
      [
        'pay profile',
        () =>
          call('PATCH', employeePath(employee, '/pay-profile'), {
            token: admin.token,
            json: {
              scheme: 'fixed',
              monthlyAmountCents: 1,
              dailyBonusCents: 0,
              payFrequency: 'monthly',
            },
          }),
      ],
      ['bank account', () => verifyIban(employee, 'IT60X0542811101000000123456')],
      [
        'access',
        () =>
          call('PUT', employeePath(employee, '/access'), {
            token: admin.token,
            json: {
              email: null,
              companyRole: null,
              isStoreManager: false,
              storeIds: [],
              active: false,
            },
          }),
      ],
    ];
    let last = 0;
    for (const [what, write] of writes) {
      expect((await write()).status, what).toBe(200);
      const event = await socket.waitForEvent(
        (e) => e.kind === 'employee.changed' && e.entityId === employee.id && e.id > last,
      );
      expect(event.employeeId, what).toBe(employee.id);
      last = event.id;
    }
  });
});

describe('payment history', () => {
  it('adds up paid and pending rows and keeps to the days asked', async () => {
    const staff = await read<Employee[]>(`/companies/${bar.id}/employees`, manager.token);
    const giulia = staff.find((employee) => employee.employeeCode === 'BC-001');
    if (giulia === undefined) throw new Error('no BC-001 in the demo');
    const path = `/companies/${bar.id}/payments/employees/${giulia.id}/payment-history`;
    const all = await read<History>(path, manager.token);
    const kinds = new Set(all.extras.map((extra) => extra.status === 'paid'));
    expect(kinds, 'the demo has extras paid and pending').toEqual(new Set([true, false]));

    const sum = (rows: { cents: number; paid: boolean }[], paid: boolean) =>
      rows.filter((row) => row.paid === paid).reduce((total, row) => total + row.cents, 0);
    const rows = [
      ...all.payroll.map((row) => ({ cents: row.netCents, paid: row.status === 'paid' })),
      ...all.extras.map((row) => ({ cents: row.amountCents, paid: row.status === 'paid' })),
    ];
    expect(all.totals).toEqual({ paidCents: sum(rows, true), pendingCents: sum(rows, false) });

    const first = all.extras[all.extras.length - 1];
    if (first === undefined) throw new Error('no extras');
    const oneDay = await read<History>(
      `${path}?from=${first.itemDate}&to=${first.itemDate}`,
      manager.token,
    );
    expect(oneDay.extras.length).toBeGreaterThanOrEqual(1);
    expect(oneDay.extras.every((extra) => extra.itemDate === first.itemDate)).toBe(true);

    expectRefusal(await call('GET', `${path}?from=ieri`, { token: manager.token }), 422, /from/);
    const empty = await read<History>(
      `/companies/${bar.id}/payments/employees/${(await newEmployee()).id}/payment-history`,
      manager.token,
    );
    expect(empty).toEqual({ payroll: [], extras: [], totals: { paidCents: 0, pendingCents: 0 } });
  });
});
