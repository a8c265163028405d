import type { APIRequestContext, Page } from '@playwright/test';
import type { LedgerEntry } from '../../client/payments/shared/types';
import { apiOf } from './api';
import { createEmployee, uniqueTag } from './people';

/** A valid Italian IBAN (the checksum holds), for employees who are paid by transfer. */
export const SAMPLE_IBAN = 'IT60X0542811101000000123456';

export interface Payee {
  id: string;
  code: string;
  /** "First Last" as the server answers it. */
  name: string;
  /** "{code} · First Last", as the wizard's pickers list it. */
  choice: string;
}

/**
 * Creates an active employee of the company through the API, with a verified IBAN when
 * asked, so that the test pays someone no other test pays.
 */
export async function createPayee(
  request: APIRequestContext,
  token: string,
  companyId: string,
  fields: { firstName: string; lastName: string; verifiedIban?: boolean },
): Promise<Payee> {
  const code = `P${uniqueTag()}${String(Math.floor(Math.random() * 100))}`;
  const id = await createEmployee(request, token, companyId, {
    employeeCode: code,
    firstName: fields.firstName,
    lastName: fields.lastName,
  });
  if (fields.verifiedIban === true) {
    await apiOf(request).succeed(
      'PUT',
      `/companies/${encodeURIComponent(companyId)}/payments/employees/${encodeURIComponent(id)}/bank-account`,
      {
        token,
        json: {
          iban: SAMPLE_IBAN,
          bic: null,
          addressLine1: 'Via Roma 1',
          addressLine2: null,
          city: 'Bologna',
          postalCode: '40121',
          country: 'IT',
          verify: true,
        },
      },
    );
  }
  const name = `${fields.firstName} ${fields.lastName}`;
  return { id, code, name, choice: `${code} · ${name}` };
}

/** Every executed payment of one employee, as the ledger answers it. */
export async function ledgerOf(
  request: APIRequestContext,
  token: string,
  companyId: string,
  employeeId: string,
): Promise<LedgerEntry[]> {
  const query = new URLSearchParams({ page: '1', pageSize: '100', employeeId });
  const page = await apiOf(request).read<{ items: LedgerEntry[] }>(
    `/companies/${encodeURIComponent(companyId)}/payments/employee-ledger?${query.toString()}`,
    token,
  );
  return page.items;
}

/**
 * The ids of the payment batches the page's realtime socket hears of (`payment.changed`),
 * in order. Call before the page opens its socket.
 */
export function watchPaymentBatches(page: Page): string[] {
  const batchIds: string[] = [];
  page.on('websocket', (socket) => {
    socket.on('framereceived', ({ payload }) => {
      if (typeof payload !== 'string') return;
      try {
        const message = JSON.parse(payload) as {
          type?: string;
          event?: { kind?: string; entityId?: string | null };
        };
        const event = message.event;
        if (message.type === 'event' && event?.kind === 'payment.changed' && event.entityId) {
          if (!batchIds.includes(event.entityId)) batchIds.push(event.entityId);
        }
      } catch {
        // Not a JSON message: nothing to record.
      }
    });
  });
  return batchIds;
}

/**
 * Replaces `print` of every window the page opens, so that no print dialog blocks the
 * browser; each call records the printed document's body text in `window.printedTexts`.
 */
export async function stubPrinting(page: Page): Promise<void> {
  await page.evaluate(() => {
    const open = window.open.bind(window);
    const printed: string[] = [];
    Object.assign(window, { printedTexts: printed });
    window.open = (...args: Parameters<typeof window.open>) => {
      const opened = open(...args);
      if (opened !== null) {
        opened.print = () => {
          printed.push(opened.document.body.innerText);
        };
      }
      return opened;
    };
  });
}

/** What the stubbed `print` calls saw, in order. */
export function printedTexts(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { printedTexts?: string[] }).printedTexts ?? []);
}
