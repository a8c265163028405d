import { expect, test } from '@playwright/test';
import { openSignedIn } from './support/app';
import { watchForCrash } from './support/crash';

// Answers a real server would not give: every screen still renders with its fallbacks.

const partialEmployees = [
  { id: 'x1', firstName: null, lastName: null, status: 'active' },
  {
    id: 'x2',
    employeeCode: 'Q1',
    firstName: 'Ada',
    lastName: 'Neri',
    status: 'retired',
    storeNames: null,
  },
  { firstName: 'Senza id' },
  'not a record',
];

test('the directory renders employees with null names and missing fields', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  await page.route('**/api/v1/companies/*/employees', (route) =>
    route.fulfill({ status: 200, json: partialEmployees }),
  );
  await openSignedIn(page, request, 'owner@mirtel.test', '/staff');
  const nameless = page.locator('article').filter({ has: page.getByRole('button', { name: '—' }) });
  await expect(nameless).toContainText('Ruolo non impostato');
  await expect(nameless).toContainText('Email non impostata');
  await expect(nameless).toContainText('Nessuna sede');
  await expect(nameless).toContainText('PIN assente');
  await page.getByRole('button', { name: 'Tutti' }).click();
  await expect(page.locator('article').filter({ hasText: 'Ada Neri' })).toContainText('Archiviato');
  await expect(page.getByText('2 di 2')).toBeVisible();
  expect(crashes).toEqual([]);
});

test('a location with an unknown kind, a time of "25:99" and unreadable sections still renders', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  const odd = {
    id: 'odd',
    code: 'ODD',
    name: 'Sede strana',
    kind: 'spaceship',
    city: 'Milano',
    workStartTime: '25:99',
    workEndTime: '06:00',
    isActive: true,
  };
  await page.route('**/api/v1/companies/*/locations/odd', (route) =>
    route.fulfill({ status: 200, json: odd }),
  );
  await page.route('**/api/v1/companies/*/locations/odd/*', (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<p>' }),
  );
  await openSignedIn(page, request, 'owner@mirtel.test', '/locations/odd');
  await expect(page.getByRole('heading', { level: 1, name: 'Sede strana' })).toBeVisible();
  await expect(page.getByText('Sede · ODD')).toBeVisible();
  await expect(
    page.getByText("Imposta l'indirizzo della sede per visualizzare la mappa."),
  ).toBeVisible();
  await expect(page.locator('.locations-data')).toContainText(['25:99–06:00']);
  // The sections whose answers are not lists say so and offer a retry, instead of looking empty.
  await expect(page.getByText('Impossibile caricare le aree di lavoro')).toBeVisible();
  await expect(page.getByText('Impossibile caricare i turni')).toBeVisible();
  await expect(page.getByText('Risposta del server non valida.')).toHaveCount(2);
  await expect(page.getByRole('button', { name: 'Riprova' })).toHaveCount(2);
  await expect(page.getByText('Nessuna area di lavoro.', { exact: false })).toHaveCount(0);
  expect(crashes).toEqual([]);
});

test('the planner renders shifts with "25:99", HH:MM:SS and missing times', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  await openSignedIn(page, request, 'owner@mirtel.test', '/shifts');
  await page
    .getByRole('combobox', { name: 'Società attiva' })
    .selectOption({ label: 'Bar Centrale' });
  // The week's list as the server gave it, with the times replaced by odd ones.
  await page.route('**/api/v1/companies/*/shifts?*', async (route) => {
    const real = (await (await route.fetch()).json()) as Record<string, unknown>[];
    const odd = ['25:99', '07:15:00', null, 'mezzogiorno'];
    await route.fulfill({
      status: 200,
      json: real.map((shift, index) => ({
        ...shift,
        startTime: odd[index % odd.length],
        endTime: index % 2 === 0 ? '06:00:00' : '99:99',
        breakMinutes: index % 3 === 0 ? 'trenta' : shift.breakMinutes,
      })),
    });
  });
  await page
    .getByRole('combobox', { name: 'Sede' })
    .selectOption({ label: 'Bar Centrale Piazza Maggiore' });
  await expect(page.getByRole('button', { name: /^25:99-06:00 \+1/ }).first()).toBeVisible();
  await expect(page.getByRole('button', { name: /^07:15-99:99/ }).first()).toBeVisible();
  await expect(page.locator('.shifts-info__totals')).toContainText(/^\d+ turni · \d+\.\d ore/);
  await page
    .getByRole('button', { name: /^25:99-06:00/ })
    .first()
    .click();
  await expect(page.getByRole('dialog', { name: 'Modifica turno' })).toContainText('Riepilogo:');
  expect(crashes).toEqual([]);
});

test('the time clock renders sessions with null times or an unknown status and odd devices', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  await page.route('**/api/v1/companies/*/time-clock/sessions*', (route) =>
    route.fulfill({
      status: 200,
      json: [
        {
          id: 'n1',
          employeeName: 'Senza Orari',
          employeeCode: 'N1',
          startedAt: null,
          endedAt: null,
          breakMinutes: null,
          workedMinutes: null,
          status: 'teleported',
        },
        { id: 'n2', employeeName: null, startedAt: 'ieri', workedMinutes: 'otto', status: null },
        { employeeName: 'Senza id' },
        'not a record',
      ],
    }),
  );
  await page.route('**/api/v1/companies/*/time-clock/devices', (route) =>
    route.fulfill({
      status: 200,
      json: [
        {
          id: 'v1',
          name: 'Lettore ZK',
          vendor: 'zkteco',
          storeName: null,
          lastSeenAt: 'mai',
          status: 'broken',
        },
      ],
    }),
  );
  await openSignedIn(page, request, 'owner@mirtel.test', '/time-clock');
  const rows = page.getByRole('table', { name: 'Presenze' }).getByRole('row');
  await expect(rows.filter({ hasText: 'Senza Orari' })).toContainText('——--Chiusa—');
  await expect(rows).toHaveCount(3);
  await page.getByRole('tab', { name: 'Dispositivi' }).click();
  await expect(
    page
      .getByRole('table', { name: 'Dispositivi' })
      .getByRole('row')
      .filter({ hasText: 'Lettore ZK' }),
  ).toContainText('Maibroken');
  expect(crashes).toEqual([]);
});

test('an employee record of nulls, unknown statuses and types renders with its fallbacks', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  const answers: Record<string, unknown> = {
    '/employees/odd': {
      id: 'odd',
      employeeCode: 'Z9',
      firstName: 'Ugo',
      lastName: 'Strano',
      jobTitle: null,
      hiredAt: 'presto',
      status: 'on_mars',
      storeNames: null,
      hasPin: 'forse',
      createdAt: null,
      updatedAt: 7,
    },
    // A profile of nulls and values of the wrong type.
    '/employees/odd/profile': {
      birthDate: null,
      taxCode: 42,
      iban: null,
      ibanVerifiedAt: 'ieri',
      monthlyRateCents: 'tanti',
      shiftHoursMinutes: null,
      agreementStartMonth: '3',
    },
    '/employees/odd/access': { email: null, role: 'wizard', storeIds: null, active: null },
    '/employees/odd/pay-profile': {
      scheme: 'barter',
      payFrequency: 'hourly',
      monthlyAmountCents: null,
      payDay: 'venerdì',
    },
    '/staff-documents': [
      { id: 'd1', title: 'Senza dimensione', category: 'secret', documentDate: '2026-02-30' },
      { id: 'd2', title: null, fileName: null, fileSize: 'grande' },
      { title: 'Senza id' },
    ],
    '/payments/employees/odd/payment-history': {
      payroll: [{ period: 'prima o poi', paymentType: 'barter', netCents: 'x', status: 'lost' }],
      extras: null,
      totals: null,
    },
  };
  await page.route(
    (url) => url.pathname.includes('/api/v1/companies/'),
    async (route) => {
      const path = new URL(route.request().url()).pathname.replace(/^.*\/companies\/[^/]+/, '');
      if (Object.hasOwn(answers, path)) await route.fulfill({ status: 200, json: answers[path] });
      else await route.fallback();
    },
  );
  await openSignedIn(page, request, 'owner@mirtel.test', '/staff/odd');
  await expect(page.getByRole('heading', { level: 1, name: 'Ugo Strano' })).toBeVisible();
  await expect(page.getByText('Ruolo non impostato · Z9 ·', { exact: false })).toBeVisible();
  const badges = page.locator('.record-badges');
  await expect(badges).toContainText('Archiviato');
  await expect(badges).toContainText('PIN assente');
  await expect(badges.getByRole('button', { name: 'Sospendi dipendente' })).toBeVisible();

  const documents = page.locator('.record-document');
  await expect(documents.filter({ hasText: 'Senza dimensione' })).toContainText('secret');
  await expect(documents.filter({ hasText: 'Senza dimensione' })).not.toContainText(' B');
  await expect(documents).toHaveCount(2);
  await expect(page.getByRole('region', { name: 'Scheda incompleta' })).toContainText(
    'Codice fiscale',
  );
  await expect(page.getByText('Nessun IBAN registrato')).toBeVisible();
  await expect(page.getByRole('table').filter({ hasText: 'barter' })).toContainText('lost');
  await expect(page.getByText('1–1 di 1')).toBeVisible();
  expect(crashes).toEqual([]);
});
