import { expect, test, type Page } from '@playwright/test';
import { openSignedIn } from './support/app';
import { watchForCrash } from './support/crash';
import { chooseCompany } from './support/people';

// Answers a real server would not give: the requests, news and activities screens still render.

/** Answers the API's GET requests whose path ends with `suffix` with `body`. */
async function answerPath(page: Page, suffix: string, body: unknown): Promise<void> {
  await page.route(
    (url) => url.pathname.startsWith('/api/v1/') && url.pathname.endsWith(suffix),
    (route) =>
      route.request().method() === 'GET'
        ? route.fulfill({ status: 200, json: body })
        : route.fallback(),
  );
}

/** The 15th of the month it is now in Rome: a day the calendar shows at first. */
function midMonthInRome(): string {
  const [year, month] = new Intl.DateTimeFormat('en-CA', { timeZone: 'Europe/Rome' })
    .format(new Date())
    .split('-');
  return `${String(year)}-${String(month)}-15`;
}

test('requests with an unknown type or status and chat messages without a sender render', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  const odd = {
    id: 'odd1',
    employeeName: 'Rita Strana',
    employeeCode: 'ZZ-1',
    requestType: 'sabbatical',
    status: 'in_valutazione',
    reason: 'Un anno sabbatico.',
    startDate: 'presto',
    endDate: null,
    amountCents: 'mille',
    overtimeMinutes: null,
    messageCount: 2,
    createdAt: 'ieri',
    reviewNote: null,
    reviewedByName: null,
    reviewedAt: null,
  };
  await answerPath(page, '/staff-requests', [
    odd,
    { id: 'bare' },
    { requestType: 'illness', status: 'pending' },
    'not a record',
  ]);
  await answerPath(page, '/staff-requests/odd1', {
    request: odd,
    messages: [
      { id: 'm1', senderRole: 'employee', senderName: null, createdAt: null, body: 'Ci sono?' },
      { id: 'm2', senderRole: 'admin', senderName: null, createdAt: 'poi', body: 'Sì.' },
      { id: 'm3', senderRole: null, body: null },
    ],
  });
  await openSignedIn(page, request, 'owner@mirtel.test', '/staff-requests');
  const row = page.getByRole('button').filter({ hasText: 'Un anno sabbatico.' });
  // In the list an unknown status is drawn as pending, an unknown type as it came.
  await expect(row).toContainText('sabbatical');
  await expect(row).toContainText('In attesa');
  await expect(page.getByRole('list', { name: 'Richieste' }).getByRole('listitem')).toHaveCount(2);

  await row.click();
  const dialog = page.getByRole('dialog', { name: 'sabbatical · Rita Strana' });
  // In the detail the unknown status shows as it came; senders fall back to who they stand for.
  await expect(dialog.locator('.ui-badge')).toHaveText('in_valutazione');
  const chat = dialog.getByRole('region', { name: 'Chat' });
  await expect(chat.getByRole('listitem')).toHaveText([
    'DipendenteCi sono?',
    /^Azienda/,
    'Dipendente',
  ]);
  await expect(dialog.getByRole('button', { name: 'Aggiorna chat' })).toBeVisible();
  expect(crashes).toEqual([]);
});

test('news with an unknown status renders in the list and the detail', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  await answerPath(page, '/news', [
    {
      id: 'odd',
      title: 'Notizia strana',
      bodyPreview: 'Stato mai visto.',
      status: 'in_revisione',
      companyId: null,
      createdAt: 'ieri',
      publishAt: 'domani',
      readCount: 'tre',
    },
    { id: 'bare' },
    'not a record',
  ]);
  await answerPath(page, '/news/odd', {
    id: 'odd',
    title: 'Notizia strana',
    body: 'Stato mai visto.',
    status: 'in_revisione',
    expiresAt: 'mai',
  });
  await openSignedIn(page, request, 'owner@mirtel.test', '/news');
  const card = page.locator('.news-card').filter({ hasText: 'Notizia strana' });
  await expect(card).toContainText('in_revisione');
  await expect(card).toContainText('Lette 0 su 0');
  await card.getByRole('link', { name: 'Notizia strana' }).click();
  await expect(page.getByRole('heading', { level: 1, name: 'Notizia strana' })).toBeVisible();
  await expect(page.locator('.news-detail')).toContainText('in_revisione');
  await expect(page.locator('.news-detail')).toContainText('Stato mai visto.');
  expect(crashes).toEqual([]);
});

test('activities with an unknown priority or an unreadable due date render in list, calendar and detail', async ({
  page,
  request,
}) => {
  const crashes = watchForCrash(page);
  const activity = (id: string, title: string, dueDate: unknown, priority: unknown) => ({
    id,
    companyId: 'x',
    title,
    description: null,
    dueDate,
    priority,
    assignee: null,
    isDone: false,
    createdAt: '2026-01-01T08:00:00Z',
    updatedAt: '2026-01-01T08:00:00Z',
    completedAt: null,
  });
  const urgent = activity('urgent', 'Priorità ignota', midMonthInRome(), 'urgent');
  const someday = activity('someday', 'Data illeggibile', 'domani', 'low');
  await answerPath(page, '/activities', [
    urgent,
    someday,
    activity('void', 'Nulla di noto', null, null),
    'not a record',
  ]);
  await answerPath(page, '/activities/someday', { ...someday, priority: 'boh' });
  await openSignedIn(page, request, 'owner@mirtel.test', '/activities');
  await chooseCompany(page, 'Bar Centrale');
  await expect(page.getByRole('button', { name: /^Priorità ignota/ })).toContainText(
    'Non assegnato',
  );
  await expect(page.getByRole('listitem').filter({ hasText: 'Priorità ignota' })).toContainText(
    'urgent',
  );
  await expect(page.getByRole('button', { name: /^Data illeggibile/ })).toContainText('domani');
  await expect(page.getByRole('button', { name: /^Nulla di noto/ })).toBeVisible();

  await page.getByRole('button', { name: 'Calendario' }).click();
  // The readable date falls on its day; the unreadable ones on none.
  await expect(
    page.getByRole('gridcell').getByRole('button', { name: 'Priorità ignota' }),
  ).toBeVisible();
  await expect(
    page.getByRole('gridcell').getByRole('button', { name: 'Data illeggibile' }),
  ).toHaveCount(0);

  await page.getByRole('button', { name: 'Elenco' }).click();
  await page.getByRole('button', { name: /^Data illeggibile/ }).click();
  await expect(page.getByRole('heading', { level: 1, name: 'Data illeggibile' })).toBeVisible();
  await expect(page.getByText('Priorità boh')).toBeVisible();
  await expect(page.getByText('domani')).toBeVisible();
  expect(crashes).toEqual([]);
});
