import { expect, request as apiRequest, test } from '@playwright/test';
import { signInThroughApi } from './support/api';
import { expectSignedIn } from './support/app';
import { startServer, type RunningServer } from './support/server';

// This test stops its server, so it runs its own instead of the shared one.
let server: RunningServer;

test.beforeAll(async () => {
  server = await startServer();
});

test.afterAll(async () => {
  await server.stop();
});

test('a server restart turns the indicator stale, then fresh with one resync', async ({ page }) => {
  test.setTimeout(60_000);
  const api = await apiRequest.newContext({ baseURL: server.baseUrl });
  const session = await signInThroughApi(api, 'owner@mirtel.test');
  await api.dispose();

  let notificationLoads = 0;
  let socketsOpened = 0;
  page.on('request', (r) => {
    if (r.method() === 'GET' && r.url().endsWith('/notifications')) notificationLoads++;
  });
  page.on('websocket', () => {
    socketsOpened++;
  });

  await page.goto(`${server.baseUrl}/login`);
  await page.evaluate((token) => {
    localStorage.setItem('mirtel.token', token);
  }, session.token);
  await page.goto(`${server.baseUrl}/`);
  await expectSignedIn(page);
  const indicator = page.locator('.live');
  await expect(indicator).toHaveAttribute('data-state', 'fresh');
  await expect(indicator).toHaveAttribute('title', /^Realtime collegato · ultimo impulso /);
  await expect.poll(() => notificationLoads).toBe(1);

  await server.halt();
  await expect(indicator).toHaveAttribute('data-state', 'stale');
  await expect(indicator).toHaveAttribute('title', /^Realtime non raggiungibile/);

  await server.resume();
  await expect(indicator).toHaveAttribute('data-state', 'fresh', { timeout: 20_000 });
  // The reopen dispatches exactly one resync: the bell reloads once.
  await expect.poll(() => notificationLoads).toBe(2);
  await page.waitForTimeout(1_500);
  expect(notificationLoads).toBe(2);
  expect(socketsOpened).toBe(2);
});
