import { http, HttpResponse, type JsonBodyType } from 'msw';
import { describe, expect, it } from 'vitest';
import { installMockServer, server } from '../../test/msw';
import { ManagerService } from './ManagerService';
import { PaymentsService } from './PaymentsService';

installMockServer();

interface Seen {
  method: string;
  path: string;
  body: unknown;
}

/** Answers every request with `answer` and records what was asked. */
function recordAll(answer: unknown = {}): Seen[] {
  const seen: Seen[] = [];
  server.use(
    http.all('*', async ({ request }) => {
      const url = new URL(request.url);
      const text = await request.text();
      seen.push({
        method: request.method,
        path: url.pathname.replace(/^\/api\/v1/, '') + url.search,
        body: text === '' ? undefined : (JSON.parse(text) as unknown),
      });
      return HttpResponse.json(answer as JsonBodyType);
    }),
  );
  return seen;
}

// Values that would add segments or parameters if they were not encoded.
const C = 'c/1';
const ID = 'a b?x=1';
const E = encodeURIComponent;
const P = `/companies/${E(C)}/payments`;

const batch = { id: 'b1', status: 'draft' };
// Request bodies several operations send as they are (or with one field changed).
const BANK_DETAILS = {
  iban: 'IT60 X',
  bic: null,
  addressLine1: 'Via 1',
  addressLine2: null,
  city: 'Roma',
  postalCode: '00100',
  country: 'IT',
};
const PAYMENT = { period: '2026-03', title: 't', idempotencyKey: 'k', items: [] };
const LEDGER_QUERY = { page: 1, pageSize: 25, period: '', type: '', employeeId: '', search: '' };
const bodyAnswers: Record<string, unknown> = {
  invoices: { invoices: [] },
  batch: { batch },
  batches: { batches: [] },
  ledger: { items: [], total: 0, totalCents: 0 },
  detail: { id: 'x' },
  preview: { employees: [] },
  list: [],
  page: { items: [], total: 0 },
  desk: { batch: { id: 'd' }, items: [] },
};

describe('payment operations: one request each, every value encoded', () => {
  const cases: [string, () => Promise<unknown>, string, string, unknown, unknown?][] = [
    [
      'supplier invoices',
      () =>
        PaymentsService.supplierInvoices(C, {
          from: '2026-01-01',
          status: 'unpaid',
          supplierId: ID,
        }),
      'GET',
      `${P}/supplier-invoices?from=2026-01-01&status=unpaid&supplierId=${E(ID)}`,
      undefined,
      bodyAnswers.invoices,
    ],
    [
      'supplier bank account',
      () => PaymentsService.supplierBankAccount(C, ID),
      'GET',
      `${P}/suppliers/${E(ID)}/bank-account`,
      undefined,
    ],
    [
      'save supplier bank account',
      () => PaymentsService.saveSupplierBankAccount(C, ID, { ...BANK_DETAILS, verify: false }),
      'PUT',
      `${P}/suppliers/${E(ID)}/bank-account`,
      { ...BANK_DETAILS, verify: false },
    ],
    [
      'create supplier batch',
      () => PaymentsService.createSupplierBatch(C, ['i1', 'i2']),
      'POST',
      `${P}/supplier-batches`,
      { invoiceIds: ['i1', 'i2'] },
      bodyAnswers.batch,
    ],
    [
      'list batches',
      () => PaymentsService.batches(C, { domain: 'misc' }),
      'GET',
      `${P}/batches?domain=misc`,
      undefined,
      bodyAnswers.batches,
    ],
    [
      'batch detail',
      () => PaymentsService.batch(C, ID),
      'GET',
      `${P}/batches/${E(ID)}`,
      undefined,
      bodyAnswers.batch,
    ],
    [
      'submit batch',
      () => PaymentsService.submitBatch(C, ID),
      'POST',
      `${P}/batches/${E(ID)}/submit`,
      undefined,
      bodyAnswers.batch,
    ],
    [
      'refresh batch',
      () => PaymentsService.refreshBatch(C, ID),
      'POST',
      `${P}/batches/${E(ID)}/refresh`,
      undefined,
      bodyAnswers.batch,
    ],
    [
      'cancel batch',
      () => PaymentsService.cancelBatch(C, ID),
      'POST',
      `${P}/batches/${E(ID)}/cancel`,
      undefined,
      bodyAnswers.batch,
    ],
    [
      'reject batch',
      () => PaymentsService.rejectBatch(C, ID),
      'POST',
      `${P}/batches/${E(ID)}/reject`,
      { reason: 'Rifiutato dall’amministratore' },
      bodyAnswers.batch,
    ],
    [
      'misc batch without title',
      () => PaymentsService.createMiscBatch(C, { title: ' ', idempotencyKey: 'k', items: [] }),
      'POST',
      `${P}/misc-batches`,
      { idempotencyKey: 'k', items: [] },
      bodyAnswers.batch,
    ],
    [
      'employee ledger',
      () =>
        PaymentsService.employeeLedger(C, {
          page: 2,
          pageSize: 50,
          period: '',
          type: 'bonus',
          employeeId: ID,
          search: '  ',
          from: '2026-01-01',
          to: '2026-12-31',
        }),
      'GET',
      `${P}/employee-ledger?page=2&pageSize=50&type=bonus&employeeId=${E(ID)}&from=2026-01-01&to=2026-12-31`,
      undefined,
      bodyAnswers.ledger,
    ],
    [
      'ledger entry',
      () => PaymentsService.ledgerEntry(C, 'payroll_item', ID),
      'GET',
      `${P}/employee-ledger/payroll_item/${E(ID)}`,
      undefined,
      bodyAnswers.detail,
    ],
    [
      'payroll preview',
      () => PaymentsService.payrollPreview(C, '2026-03&x'),
      'GET',
      `${P}/payroll-preview?period=${E('2026-03&x')}`,
      undefined,
      bodyAnswers.preview,
    ],
    [
      'cash payments',
      () => PaymentsService.employeeCashPayments(C, PAYMENT),
      'POST',
      `${P}/employee-cash-payments`,
      PAYMENT,
    ],
    [
      'bank payments without approver',
      () => PaymentsService.employeeBankPayments(C, { ...PAYMENT, secondApproverEmail: '  ' }),
      'POST',
      `${P}/employee-bank-payments`,
      PAYMENT,
    ],
    [
      'bank payments with approver',
      () =>
        PaymentsService.employeeBankPayments(C, { ...PAYMENT, secondApproverEmail: ' b@x.it ' }),
      'POST',
      `${P}/employee-bank-payments`,
      { ...PAYMENT, secondApproverEmail: 'b@x.it' },
    ],
    [
      'employee bank account',
      () => PaymentsService.saveEmployeeBankAccount(C, ID, BANK_DETAILS),
      'PUT',
      `${P}/employees/${E(ID)}/bank-account`,
      { ...BANK_DETAILS, verify: true },
    ],
    [
      'payment history',
      () => PaymentsService.employeePaymentHistory(C, ID, { from: '2026-01-01', to: '2026-12-31' }),
      'GET',
      `${P}/employees/${E(ID)}/payment-history?from=2026-01-01&to=2026-12-31`,
      undefined,
    ],
    [
      'bank status',
      () => PaymentsService.bankStatus(C),
      'GET',
      `/payments/revolut/status?companyId=${E(C)}`,
      undefined,
    ],
    [
      'payroll runs',
      () => PaymentsService.payrollRuns(C, '2026-03'),
      'GET',
      `${P}/payroll-runs?period=2026-03`,
      undefined,
    ],
    [
      'payroll run',
      () => PaymentsService.payrollRun(C, ID),
      'GET',
      `${P}/payroll-runs/${E(ID)}`,
      undefined,
    ],
    [
      'create payroll run',
      () => PaymentsService.createPayrollRun(C, '2026-03', '  '),
      'POST',
      `${P}/payroll-runs`,
      { period: '2026-03', notes: null },
    ],
    [
      'import payroll items',
      () => PaymentsService.importPayrollItems(C, ID, [{ a: 1 }]),
      'PUT',
      `${P}/payroll-runs/${E(ID)}/items`,
      { items: [{ a: 1 }] },
    ],
    [
      'submit payroll run',
      () => PaymentsService.submitPayrollRun(C, ID, ' '),
      'POST',
      `${P}/payroll-runs/${E(ID)}/submit`,
      { secondApproverEmail: null },
    ],
    [
      'refresh payroll run',
      () => PaymentsService.refreshPayrollRun(C, ID),
      'POST',
      `${P}/payroll-runs/${E(ID)}/refresh`,
      undefined,
    ],
    [
      'verify IBANs',
      () => PaymentsService.verifyEmployeeIbans(C, null),
      'POST',
      `${P}/employees/verify-ibans`,
      { employeeIds: null },
    ],
  ];
  it.each(cases)('%s', async (_name, call, method, path, body, reply = {}) => {
    const seen = recordAll(reply);
    await call();
    expect(seen).toEqual([{ method, path, body }]);
  });
});

describe('manager operations: one request each, the location encoded', () => {
  const S = 's 1&x';
  const PAY_ITEM = {
    storeId: S,
    employeeId: '',
    itemDate: '2026-01-02',
    kind: 'bonus',
    amountCents: 100,
    note: null,
  };
  const cases: [string, () => Promise<unknown>, string, string, unknown, unknown?][] = [
    ['context', () => ManagerService.context(), 'GET', '/manager/context', undefined],
    [
      'cash sessions',
      () => ManagerService.cashSessions(S),
      'GET',
      `/manager/cash-sessions?storeId=${E(S)}`,
      undefined,
    ],
    [
      'open cash session',
      () => ManagerService.openCashSession(S, 5000),
      'POST',
      '/manager/cash-sessions',
      { storeId: S, openingFloatCents: 5000 },
    ],
    [
      'close cash session',
      () => ManagerService.closeCashSession(ID, { counted: 1 }),
      'POST',
      `/manager/cash-sessions/${E(ID)}/close`,
      { counted: 1 },
    ],
    [
      'documents',
      () => ManagerService.documents(S),
      'GET',
      `/manager/documents?storeId=${E(S)}`,
      undefined,
    ],
    [
      'pay document',
      () => ManagerService.payDocument(ID, { x: 1 }),
      'POST',
      `/manager/documents/${E(ID)}/pay`,
      { x: 1 },
    ],
    ['orders', () => ManagerService.orders(S), 'GET', `/manager/orders?storeId=${E(S)}`, undefined],
    [
      'create order',
      () => ManagerService.createOrder({ y: 2 }),
      'POST',
      '/manager/orders',
      { y: 2 },
    ],
    [
      'update order status',
      () => ManagerService.updateOrderStatus(ID, 'done'),
      'PATCH',
      `/manager/orders/${E(ID)}`,
      { status: 'done' },
    ],
    [
      'employees',
      () => ManagerService.employees(S),
      'GET',
      `/manager/employees?storeId=${E(S)}`,
      undefined,
      bodyAnswers.list,
    ],
    [
      'time-clock sessions',
      () => ManagerService.timeClockSessions(S),
      'GET',
      `/manager/time-clock/sessions?storeId=${E(S)}`,
      undefined,
    ],
    [
      'approve session',
      () => ManagerService.approveTimeClockSession(ID),
      'POST',
      `/manager/time-clock/sessions/${E(ID)}/approve`,
      undefined,
    ],
    [
      'manual punch',
      () => ManagerService.manualPunch({ z: 3 }),
      'POST',
      '/manager/time-clock/punch',
      { z: 3 },
    ],
    [
      'shift types',
      () => ManagerService.shiftTypes(S),
      'GET',
      `/manager/shift-types?storeId=${E(S)}`,
      undefined,
      bodyAnswers.list,
    ],
    [
      'update shift type',
      () =>
        ManagerService.updateShiftType(ID, { bonusCents: 500, minMinutes: 240, isActive: true }),
      'PATCH',
      `/manager/shift-types/${E(ID)}`,
      { bonusCents: 500, minMinutes: 240, isActive: true },
    ],
    [
      'pay items',
      () =>
        ManagerService.payItems({
          storeId: S,
          from: '2026-01-01',
          to: '2026-01-31',
          status: 'pending',
          limit: 25,
          offset: 0,
        }),
      'GET',
      `/manager/pay-items?storeId=${E(S)}&from=2026-01-01&to=2026-01-31&status=pending&limit=25`,
      undefined,
      bodyAnswers.page,
    ],
    [
      'create pay item',
      () => ManagerService.createPayItem(PAY_ITEM),
      'POST',
      '/manager/pay-items',
      PAY_ITEM,
    ],
    [
      'generate pay items',
      () => ManagerService.generatePayItems({ storeId: S, from: 'a', to: 'b' }),
      'POST',
      '/manager/pay-items/generate',
      { storeId: S, from: 'a', to: 'b' },
    ],
    [
      'generate payroll',
      () => ManagerService.generatePayroll({ storeId: S, from: 'a', to: 'b' }),
      'POST',
      '/manager/payroll/generate',
      { storeId: S, from: 'a', to: 'b' },
    ],
    [
      'create desk batch',
      () => ManagerService.createDeskBatch('cash', ['p1']),
      'POST',
      '/manager/payment-batches',
      { channel: 'cash', itemIds: ['p1'] },
    ],
    [
      'desk batches',
      () => ManagerService.deskBatches(),
      'GET',
      '/manager/payment-batches',
      undefined,
      bodyAnswers.list,
    ],
    [
      'desk batch',
      () => ManagerService.deskBatch(ID),
      'GET',
      `/manager/payment-batches/${E(ID)}`,
      undefined,
      bodyAnswers.desk,
    ],
    [
      'mark desk batch paid',
      () => ManagerService.markDeskBatchPaid(ID),
      'POST',
      `/manager/payment-batches/${E(ID)}/paid`,
      undefined,
    ],
    [
      'notifications',
      () => ManagerService.notifications(),
      'GET',
      '/manager/notifications',
      undefined,
    ],
    [
      'mark notification',
      () => ManagerService.markNotification(ID),
      'PATCH',
      `/manager/notifications/${E(ID)}`,
      {},
    ],
    [
      'mark all notifications',
      () => ManagerService.markAllNotifications(),
      'POST',
      '/manager/notifications/read-all',
      {},
    ],
    [
      'staff requests',
      () => ManagerService.staffRequests(),
      'GET',
      '/manager/staff-requests',
      undefined,
    ],
  ];
  it.each(cases)('%s', async (_name, call, method, path, body, reply = {}) => {
    const seen = recordAll(reply);
    await call();
    expect(seen).toEqual([{ method, path, body }]);
  });
});

describe('answers', () => {
  it('a ledger page of the wrong shape is refused; partial entries still read', async () => {
    recordAll({ items: 'nope' });
    await expect(PaymentsService.employeeLedger('c1', LEDGER_QUERY)).rejects.toThrow(
      'Risposta del server non valida.',
    );
    recordAll({
      items: [{ id: 7, source: 'manual' }, { source: 'x' }],
      total: 40,
      totalCents: 1200,
    });
    const page = await PaymentsService.employeeLedger('c1', LEDGER_QUERY);
    expect(page.total).toBe(40);
    expect(page.items).toEqual([
      expect.objectContaining({
        id: '7',
        source: 'manual',
        period: null,
        batchId: null,
        paymentType: '',
      }),
    ]);
  });

  it('a cash answer without a receipt still counts as paid', async () => {
    recordAll({ totalCents: 500 });
    await expect(PaymentsService.employeeCashPayments('c1', PAYMENT)).resolves.toEqual({
      totalCents: 500,
      receipt: null,
    });
  });
});
