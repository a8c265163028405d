import { expect, type APIRequestContext, type Page } from '@playwright/test';
import { DEMO_PASSWORD, signInThroughApi, type ApiSession } from './api';

/** Reads a key of the page's web storage. */
export function stored(page: Page, key: string): Promise<string | null> {
  return page.evaluate((k) => localStorage.getItem(k), key);
}

export async function expectSignedIn(page: Page): Promise<void> {
  await expect(page.getByRole('button', { name: 'Profilo utente' })).toBeVisible();
}

/** Goes through the sign-in screen up to the password step's answer. */
export async function enterCredentials(page: Page, email: string, password = DEMO_PASSWORD) {
  await page.goto('/login');
  await page.getByLabel('Email').fill(email);
  await page.getByRole('button', { name: 'Continua' }).click();
  await page.getByLabel('Password').fill(password);
  await page.getByRole('button', { name: 'Avanti' }).click();
}

/** Completes the code step with the development code the screen shows. */
export async function enterShownCode(page: Page, { remember = false } = {}) {
  const devBox = page.getByText(/^Modalità sviluppo: codice \d{6}$/);
  const code = /\d{6}/.exec((await devBox.textContent()) ?? '')?.[0] ?? '';
  await page.getByLabel('Codice di verifica').fill(code);
  if (remember) await page.getByRole('checkbox', { name: /Memorizza questo dispositivo/ }).check();
  await page.getByRole('button', { name: 'Accedi' }).click();
}

/** The whole interactive sign-in with the e-mailed code. */
export async function signInThroughPage(page: Page, email: string, { remember = false } = {}) {
  await enterCredentials(page, email);
  await enterShownCode(page, { remember });
  await expectSignedIn(page);
}

/** Opens the frame with a session made through the API (for tests that are not about sign-in). */
export async function openSignedIn(
  page: Page,
  request: APIRequestContext,
  email: string,
  path = '/',
): Promise<ApiSession> {
  const session = await signInThroughApi(request, email);
  await page.goto('/login');
  await page.evaluate((token) => {
    localStorage.setItem('mirtel.token', token);
  }, session.token);
  await page.goto(path);
  await expectSignedIn(page);
  return session;
}
