import { apiClient, withQuery } from '../../core/api';
import { managerPaths } from './paths';
import {
  deskBatchCreated,
  deskBatchDetailAnswer,
  deskBatchesAnswer,
  managerEmployeesAnswer,
  payItemPageAnswer,
  payItemsGenerated,
  payrollGenerated,
  shiftTypeRulesAnswer,
} from './readers';
import type {
  DeskBatch,
  DeskBatchDetail,
  ManagerEmployee,
  PayItemBody,
  PayItemPage,
  PayItemQuery,
  ShiftTypeRule,
  StoreRange,
} from './types';

const atStore = (path: string, storeId: string) => withQuery(path, { storeId });

/** A zero limit or offset counts as not set. */
const positive = (value: number | undefined) =>
  value === undefined || value === 0 ? undefined : value;

/**
 * The location manager's operations, one request each. The payroll desk's answers are
 * read into records; the operations no screen uses pass the caller's body through and
 * return the answer as it came.
 */
export const ManagerService = {
  async context(): Promise<unknown> {
    return apiClient.get(managerPaths.context());
  },

  async cashSessions(storeId: string): Promise<unknown> {
    return apiClient.get(atStore(managerPaths.cashSessions(), storeId));
  },

  async openCashSession(storeId: string, openingFloatCents: number): Promise<unknown> {
    return apiClient.post(managerPaths.cashSessions(), { storeId, openingFloatCents });
  },

  async closeCashSession(sessionId: string, body: unknown): Promise<unknown> {
    return apiClient.post(managerPaths.closeCashSession(sessionId), body);
  },

  async documents(storeId: string): Promise<unknown> {
    return apiClient.get(atStore(managerPaths.documents(), storeId));
  },

  async uploadDocument(formData: FormData): Promise<unknown> {
    return apiClient.upload(managerPaths.documents(), formData);
  },

  async payDocument(documentId: string, body: unknown): Promise<unknown> {
    return apiClient.post(managerPaths.payDocument(documentId), body);
  },

  async downloadDocument(documentId: string): Promise<Blob> {
    return apiClient.download(managerPaths.downloadDocument(documentId));
  },

  async orders(storeId: string): Promise<unknown> {
    return apiClient.get(atStore(managerPaths.orders(), storeId));
  },

  async createOrder(body: unknown): Promise<unknown> {
    return apiClient.post(managerPaths.orders(), body);
  },

  async updateOrderStatus(orderId: string, status: string): Promise<unknown> {
    return apiClient.patch(managerPaths.order(orderId), { status });
  },

  async employees(storeId: string): Promise<ManagerEmployee[]> {
    return managerEmployeesAnswer(await apiClient.get(atStore(managerPaths.employees(), storeId)));
  },

  async timeClockSessions(storeId: string): Promise<unknown> {
    return apiClient.get(atStore(managerPaths.timeClockSessions(), storeId));
  },

  async approveTimeClockSession(sessionId: string): Promise<unknown> {
    return apiClient.post(managerPaths.approveTimeClockSession(sessionId));
  },

  async manualPunch(body: unknown): Promise<unknown> {
    return apiClient.post(managerPaths.punch(), body);
  },

  async shiftTypes(storeId: string): Promise<ShiftTypeRule[]> {
    return shiftTypeRulesAnswer(await apiClient.get(atStore(managerPaths.shiftTypes(), storeId)));
  },

  async updateShiftType(
    shiftTypeId: string,
    body: { bonusCents: number; minMinutes: number; isActive: boolean },
  ): Promise<void> {
    await apiClient.patch(managerPaths.shiftType(shiftTypeId), body);
  },

  async payItems(query: PayItemQuery): Promise<PayItemPage> {
    const path = withQuery(managerPaths.payItems(), {
      storeId: query.storeId === '' ? undefined : query.storeId,
      from: query.from === '' ? undefined : query.from,
      to: query.to === '' ? undefined : query.to,
      status: query.status === '' ? undefined : query.status,
      limit: positive(query.limit),
      offset: positive(query.offset),
    });
    return payItemPageAnswer(await apiClient.get(path));
  },

  async createPayItem(body: PayItemBody): Promise<void> {
    await apiClient.post(managerPaths.payItems(), body);
  },

  async generatePayItems(range: StoreRange): Promise<{ created: number }> {
    return payItemsGenerated(await apiClient.post(managerPaths.generatePayItems(), range));
  },

  async generatePayroll(range: StoreRange): Promise<{ fixed: number; bonus: number }> {
    return payrollGenerated(await apiClient.post(managerPaths.generatePayroll(), range));
  },

  async createDeskBatch(
    channel: 'cash' | 'bank',
    itemIds: string[],
  ): Promise<{ items: number; totalCents: number }> {
    return deskBatchCreated(
      await apiClient.post(managerPaths.paymentBatches(), { channel, itemIds }),
    );
  },

  async deskBatches(): Promise<DeskBatch[]> {
    return deskBatchesAnswer(await apiClient.get(managerPaths.paymentBatches()));
  },

  async deskBatch(batchId: string): Promise<DeskBatchDetail> {
    return deskBatchDetailAnswer(await apiClient.get(managerPaths.paymentBatch(batchId)));
  },

  async markDeskBatchPaid(batchId: string): Promise<void> {
    await apiClient.post(managerPaths.markPaymentBatchPaid(batchId));
  },

  async notifications(): Promise<unknown> {
    return apiClient.get(managerPaths.notifications());
  },

  async markNotification(notificationId: string): Promise<void> {
    await apiClient.patch(managerPaths.notification(notificationId), {});
  },

  async markAllNotifications(): Promise<void> {
    await apiClient.post(managerPaths.readAllNotifications(), {});
  },

  async staffRequests(): Promise<unknown> {
    return apiClient.get(managerPaths.staffRequests());
  },
};
