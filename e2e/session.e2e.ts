import { expect, test, type Page, type Route } from '@playwright/test';
import { outboxFor } from './support/api';
import {
  enterCredentials,
  enterShownCode,
  expectSignedIn,
  signInThroughPage,
  stored,
} from './support/app';

const userMenu = (page: Page) => page.getByRole('button', { name: 'Profilo utente' });

async function signOut(
  page: Page,
  action: 'Chiudi sessione' | 'Esci e dimentica questo dispositivo',
) {
  await userMenu(page).click();
  await page.getByRole('menuitem', { name: action }).click();
  await expect(page).toHaveURL(/\/login$/);
}

test('signs in with the e-mailed code', async ({ page }) => {
  await enterCredentials(page, 'owner@mirtel.test');
  await expect(page.getByText('Codice inviato a o•••@mirtel.test')).toBeVisible();
  await expect(page.getByRole('list', { name: 'Passaggi di accesso' })).toBeVisible();
  await page.getByLabel('Codice di verifica').fill('12ab-34');
  await expect(page.getByLabel('Codice di verifica')).toHaveValue('1234');
  await page.getByLabel('Codice di verifica').fill('');
  await enterShownCode(page);
  await expectSignedIn(page);
  await expect(page).toHaveURL(/\/$/);
  await expect(userMenu(page)).toContainText('Osvaldo Titolare');
  expect(await stored(page, 'mirtel.device')).toBeNull();
});

test('a remembered device signs in silently and then skips the code', async ({ page }) => {
  await signInThroughPage(page, 'admin@mirtel.test', { remember: true });
  const firstDevice = await stored(page, 'mirtel.device');
  expect(firstDevice).toBeTruthy();

  // A new start whose session is gone: the device token signs in and is rotated.
  await page.evaluate(() => {
    localStorage.removeItem('mirtel.token');
  });
  const deviceLogin = page.waitForResponse('**/api/v1/auth/device-login');
  await page.goto('/staff');
  expect((await deviceLogin).ok()).toBe(true);
  await expectSignedIn(page);
  await expect(page).toHaveURL(/\/staff$/);
  const rotated = await stored(page, 'mirtel.device');
  expect(rotated).toBeTruthy();
  expect(rotated).not.toBe(firstDevice);

  // After an explicit sign-out the password alone is enough.
  await signOut(page, 'Chiudi sessione');
  await expect(
    page.getByText('Questo dispositivo è già verificato: per rientrare basta la password'),
  ).toBeVisible();
  await enterCredentials(page, 'admin@mirtel.test');
  await expectSignedIn(page);
  await expect(page.getByLabel('Codice di verifica')).toHaveCount(0);
});

test('both sign-outs: one keeps the device, the other forgets it', async ({ page }) => {
  await signInThroughPage(page, 'manager@mirtel.test', { remember: true });

  await signOut(page, 'Chiudi sessione');
  expect(await stored(page, 'mirtel.signedOut')).toBe('1');
  expect(await stored(page, 'mirtel.device')).toBeTruthy();
  expect(await stored(page, 'mirtel.token')).toBeNull();
  // The explicit sign-out survives a restart: no silent sign-in with the kept device.
  await page.goto('/');
  await expect(page).toHaveURL(/\/login$/);
  await expect(page.getByRole('heading', { name: 'Accedi' })).toBeVisible();

  await enterCredentials(page, 'manager@mirtel.test');
  await expectSignedIn(page);
  await signOut(page, 'Esci e dimentica questo dispositivo');
  expect(await stored(page, 'mirtel.device')).toBeNull();

  await enterCredentials(page, 'manager@mirtel.test');
  await expect(page.getByLabel('Codice di verifica')).toBeVisible();
});

test('a forgotten password is reset through the e-mailed link', async ({ page, request }) => {
  const email = 'member@mirtel.test';
  await page.goto('/forgot-password');
  await expect(page.getByRole('heading', { name: 'Recupera la password' })).toBeVisible();
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Invia link di reset' }).click();
  await expect(
    page.getByText(
      "Se l'indirizzo è associato a un account, riceverai un'email con il link di reset.",
    ),
  ).toBeVisible();

  // The outbox is newest first: the first mail with a link is the one just sent.
  const mail = (await outboxFor(request, email)).find((m) => m.link);
  const link = new URL(mail?.link ?? '', 'http://placeholder');
  expect(link.pathname).toBe('/reset-password');
  await page.goto(`${link.pathname}${link.search}`);

  await page.getByLabel('Nuova password').fill('una-nuova-password');
  await page.getByLabel('Conferma password').fill('un-altra-password');
  await page.getByRole('button', { name: 'Imposta nuova password' }).click();
  await expect(page.getByRole('alert')).toHaveText('Le password non coincidono.');
  await page.getByLabel('Conferma password').fill('una-nuova-password');
  await page.getByRole('button', { name: 'Imposta nuova password' }).click();
  await expect(
    page.getByText('Password aggiornata. Tutte le sessioni e i dispositivi sono stati revocati.'),
  ).toBeVisible();
  await page.getByRole('button', { name: 'Vai al login' }).click();

  await enterCredentials(page, email, 'una-nuova-password');
  await enterShownCode(page);
  await expectSignedIn(page);
});

test('a reset link without token cannot be submitted', async ({ page }) => {
  await page.goto('/reset-password');
  await expect(page.getByRole('alert')).toHaveText('Il link non contiene un token valido.');
  await expect(page.getByRole('button', { name: 'Imposta nuova password' })).toBeDisabled();
});

test.describe('a failing server never loses what was typed', () => {
  const cases: {
    name: string;
    answer: (route: Route) => Promise<void>;
    message: string;
  }[] = [
    {
      name: '500 with a message',
      answer: (route) =>
        route.fulfill({ status: 500, json: { message: 'Servizio non disponibile.' } }),
      message: 'Servizio non disponibile.',
    },
    {
      name: '500 without a body',
      answer: (route) => route.fulfill({ status: 500, body: '' }),
      message: 'HTTP 500',
    },
    {
      name: 'garbage',
      answer: (route) =>
        route.fulfill({ status: 200, contentType: 'text/html', body: '<html>proxy</html>' }),
      message: 'Impossibile avviare l’accesso. Riprova.',
    },
    {
      name: 'a dropped socket',
      answer: (route) => route.abort('connectionreset'),
      message: 'Impossibile avviare l’accesso. Riprova.',
    },
  ];

  for (const { name, answer, message } of cases) {
    test(name, async ({ page }) => {
      await page.route('**/api/v1/auth/login/start', answer);
      await page.goto('/login');
      await page.getByLabel('Email').fill('owner@mirtel.test');
      await page.getByRole('button', { name: 'Continua' }).click();
      await expect(page.getByRole('alert')).toHaveText(message);
      await expect(page.getByLabel('Email')).toHaveValue('owner@mirtel.test');
      await expect(page.getByLabel('Email')).toBeEnabled();
    });
  }

  test('a server that hangs past 30 s', async ({ page }) => {
    await page.clock.install();
    await page.route('**/api/v1/auth/login/password', () => {
      // Never answered.
    });
    await page.goto('/login');
    await page.getByLabel('Email').fill('owner@mirtel.test');
    await page.getByRole('button', { name: 'Continua' }).click();
    await page.getByLabel('Password').fill('mirtel-demo');
    await page.getByRole('button', { name: 'Avanti' }).click();
    await expect(page.getByRole('button', { name: 'Verifica…' })).toBeDisabled();
    await page.clock.fastForward(31_000);
    await expect(page.getByRole('alert')).toHaveText('Il server non ha risposto in tempo.');
    await expect(page.getByLabel('Password')).toHaveValue('mirtel-demo');
  });
});
