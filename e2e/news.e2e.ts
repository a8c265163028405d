import { expect, test } from '@playwright/test';
import { openSignedIn } from './support/app';
import { expectNoSeriousAxeFindings } from './support/axe';
import { newsOf } from './support/admin';
import { chooseCompany, companyIdOf, uniqueTag } from './support/people';

/** A 1×1 PNG. */
const PIXEL = Buffer.from(
  '89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c6300010000050001' +
    '0d0a2db40000000049454e44ae426082',
  'hex',
);

test('news with a 3 MB image shows the server’s message; a smaller image makes one item with it', async ({
  page,
  request,
}) => {
  // A 3 MB upload and three accessibility passes.
  test.setTimeout(90_000);
  const title = `Avviso con foto ${uniqueTag()}`;
  const session = await openSignedIn(page, request, 'owner@mirtel.test', '/news');
  await chooseCompany(page, 'Bar Centrale');
  const companyId = await companyIdOf(request, session.token, 'Bar Centrale');
  await expect(page.getByRole('heading', { level: 1, name: 'Notizie' })).toBeVisible();

  await page.getByRole('button', { name: 'Nuova comunicazione' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nuova comunicazione' });
  // Bar Centrale does not run the platform: it writes to itself only.
  await expect(dialog.getByLabel('Destinatari').locator('option')).toHaveText([
    'Solo Bar Centrale',
  ]);
  await dialog.getByLabel('Titolo').fill(title);
  await dialog.getByLabel('Testo').fill('Riga uno\nRiga due');
  const image = dialog.getByLabel('Immagine (opzionale)');
  await image.setInputFiles({
    name: 'grande.png',
    mimeType: 'image/png',
    buffer: Buffer.concat([PIXEL, Buffer.alloc(3 * 1024 * 1024)]),
  });
  await dialog.getByRole('button', { name: 'Salva' }).click();
  await expect(dialog.getByRole('alert')).toHaveText(
    'Il file “Immagine” supera il limite di 2 MB.',
  );
  await expect(dialog.getByLabel('Titolo')).toHaveValue(title);
  await expectNoSeriousAxeFindings(page, { include: '[role="dialog"]' });

  await image.setInputFiles({ name: 'piccola.png', mimeType: 'image/png', buffer: PIXEL });
  await dialog.getByRole('button', { name: 'Salva' }).click();
  await expect(dialog).toBeHidden();
  await expect(page.getByRole('status')).toHaveText(
    'Comunicazione pubblicata: i dipendenti la vedono nell’app.',
  );
  const card = page.locator('.news-card').filter({ hasText: title });
  await expect(card).toHaveCount(1);
  await expect(card.getByText('Immagine', { exact: true })).toBeVisible();
  const stored = (await newsOf(request, session.token, companyId)).filter((n) => n.title === title);
  expect(stored.map((n) => [n.status, n.hasImage])).toEqual([['published', true]]);
  await expectNoSeriousAxeFindings(page);

  await card.getByRole('link', { name: title }).click();
  await expect(page.getByRole('heading', { level: 1, name: title })).toBeVisible();
  await expect(page.getByText('Riga uno\nRiga due')).toBeVisible();
  await expectNoSeriousAxeFindings(page);
});

test('a scheduled item is published by the server while the list is open', async ({
  page,
  request,
}) => {
  const title = `Programmata ${uniqueTag()}`;
  await openSignedIn(page, request, 'manager@mirtel.test', '/news');
  await chooseCompany(page, 'Bar Centrale');
  await page.getByRole('button', { name: 'Nuova comunicazione' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nuova comunicazione' });
  await dialog.getByLabel('Titolo').fill(title);
  await dialog.getByLabel('Testo').fill('Fra un’ora.');
  await dialog.getByRole('checkbox', { name: 'Pubblica subito' }).uncheck();
  // The browser's local time (the tests run it in Europe/Rome) as a date-time box holds it.
  const local = (date: Date) =>
    new Intl.DateTimeFormat('sv-SE', {
      timeZone: 'Europe/Rome',
      year: 'numeric',
      month: '2-digit',
      day: '2-digit',
      hour: '2-digit',
      minute: '2-digit',
    })
      .format(date)
      .replace(' ', 'T');
  // The server's clock may be ahead of this one: the time is far enough ahead of both.
  const now = await newsClock(request);
  const at = new Date(Math.max(now, Date.now()) + 3600_000);
  await dialog.getByLabel('Pubblicazione programmata').fill(local(at));
  await dialog.getByRole('button', { name: 'Salva' }).click();
  await expect(page.getByRole('status')).toHaveText('Comunicazione salvata.');
  const card = page.locator('.news-card').filter({ hasText: title });
  await expect(card.getByText('Programmata', { exact: true })).toBeVisible();

  await request.post('/api/v1/dev/clock', {
    data: { advanceSeconds: Math.ceil((at.getTime() - now) / 1000) + 60 },
  });
  // news.changed reloads the open list.
  await expect(card.getByText('Pubblicata', { exact: true })).toBeVisible();
  await expect(card.getByRole('button', { name: 'Pubblica' })).toHaveCount(0);
});

/** The server's clock (other tests move it forward). */
async function newsClock(request: Parameters<typeof newsOf>[0]): Promise<number> {
  const answer = await request.post('/api/v1/dev/clock', { data: { advanceSeconds: 0 } });
  return Date.parse(((await answer.json()) as { now: string }).now);
}
