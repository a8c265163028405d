import { apiClient, withQuery } from '../../core/api';
import { ledgerQueryPath, type LedgerQuery } from './ledgerQuery';
import { paymentPaths } from './paths';
import {
  bankAccountAnswer,
  bankPaymentAnswer,
  bankStatusAnswer,
  batchActionAnswer,
  batchDetailAnswer,
  batchesAnswer,
  cashPaymentAnswer,
  createdBatchAnswer,
  invoicesAnswer,
  ledgerDetailAnswer,
  ledgerPageAnswer,
  paymentHistoryAnswer,
  payrollPreviewAnswer,
} from './readers';
import type {
  BankConnectionStatus,
  BankDetails,
  BankPaymentAnswer,
  BatchActionAnswer,
  BatchDetail,
  CashPaymentAnswer,
  EmployeeBankRequest,
  EmployeeCashRequest,
  EmployeePaymentHistory,
  LedgerEntryDetail,
  LedgerPage,
  MiscBatchRequest,
  PaymentBatch,
  PayrollPreviewEntry,
  SupplierBankAccount,
  SupplierInvoice,
} from './types';

/** The reason every reject carries; the user types none. */
export const REJECT_REASON = 'Rifiutato dall’amministratore';

export interface InvoiceQuery {
  from?: string | undefined;
  to?: string | undefined;
  status?: 'unpaid' | 'paid' | undefined;
  supplierId?: string | undefined;
}

/** Trimmed text, or null when nothing is left. */
function textOrNull(value: string | null | undefined): string | null {
  const text = (value ?? '').trim();
  return text === '' ? null : text;
}

/**
 * The company's payment operations: one request each, every answer read into its
 * record (a wrong shape becomes "Risposta del server non valida."); failures are the
 * `ApiError` of the request, shown by the calling screen.
 */
export const PaymentsService = {
  async supplierInvoices(companyId: string, query: InvoiceQuery = {}): Promise<SupplierInvoice[]> {
    const path = withQuery(paymentPaths.supplierInvoices(companyId), { ...query });
    return invoicesAnswer(await apiClient.get(path));
  },

  async supplierBankAccount(
    companyId: string,
    supplierId: string,
  ): Promise<SupplierBankAccount | null> {
    return bankAccountAnswer(
      await apiClient.get(paymentPaths.supplierBankAccount(companyId, supplierId)),
    );
  },

  async saveSupplierBankAccount(
    companyId: string,
    supplierId: string,
    body: BankDetails,
  ): Promise<void> {
    await apiClient.put(paymentPaths.supplierBankAccount(companyId, supplierId), body);
  },

  async createSupplierBatch(companyId: string, invoiceIds: string[]): Promise<PaymentBatch> {
    return createdBatchAnswer(
      await apiClient.post(paymentPaths.supplierBatches(companyId), { invoiceIds }),
    );
  },

  async batches(
    companyId: string,
    query: { domain?: 'supplier' | 'misc'; from?: string; to?: string } = {},
  ): Promise<PaymentBatch[]> {
    return batchesAnswer(await apiClient.get(withQuery(paymentPaths.batches(companyId), query)));
  },

  async batch(companyId: string, batchId: string): Promise<BatchDetail> {
    return batchDetailAnswer(await apiClient.get(paymentPaths.batch(companyId, batchId)));
  },

  async submitBatch(companyId: string, batchId: string): Promise<BatchActionAnswer> {
    return batchActionAnswer(
      await apiClient.post(paymentPaths.batchAction(companyId, batchId, 'submit')),
    );
  },

  async refreshBatch(companyId: string, batchId: string): Promise<BatchActionAnswer> {
    return batchActionAnswer(
      await apiClient.post(paymentPaths.batchAction(companyId, batchId, 'refresh')),
    );
  },

  async cancelBatch(companyId: string, batchId: string): Promise<BatchActionAnswer> {
    return batchActionAnswer(
      await apiClient.post(paymentPaths.batchAction(companyId, batchId, 'cancel')),
    );
  },

  async rejectBatch(companyId: string, batchId: string): Promise<BatchActionAnswer> {
    return batchActionAnswer(
      await apiClient.post(paymentPaths.batchAction(companyId, batchId, 'reject'), {
        reason: REJECT_REASON,
      }),
    );
  },

  async createMiscBatch(companyId: string, request: MiscBatchRequest): Promise<PaymentBatch> {
    const { title, ...rest } = request;
    const body = title === undefined || title.trim() === '' ? rest : { title, ...rest };
    return createdBatchAnswer(await apiClient.post(paymentPaths.miscBatches(companyId), body));
  },

  async employeeLedger(companyId: string, query: LedgerQuery): Promise<LedgerPage> {
    return ledgerPageAnswer(
      await apiClient.get(ledgerQueryPath(paymentPaths.employeeLedger(companyId), query)),
    );
  },

  async ledgerEntry(
    companyId: string,
    source: string,
    entryId: string,
  ): Promise<LedgerEntryDetail> {
    return ledgerDetailAnswer(
      await apiClient.get(paymentPaths.ledgerEntry(companyId, source, entryId)),
    );
  },

  async payrollPreview(companyId: string, period: string): Promise<PayrollPreviewEntry[]> {
    return payrollPreviewAnswer(
      await apiClient.get(withQuery(paymentPaths.payrollPreview(companyId), { period })),
    );
  },

  async employeeCashPayments(
    companyId: string,
    request: EmployeeCashRequest,
  ): Promise<CashPaymentAnswer> {
    return cashPaymentAnswer(
      await apiClient.post(paymentPaths.employeeCashPayments(companyId), request),
    );
  },

  async employeeBankPayments(
    companyId: string,
    request: EmployeeBankRequest,
  ): Promise<BankPaymentAnswer> {
    const { secondApproverEmail, ...rest } = request;
    const approver = textOrNull(secondApproverEmail);
    const body = approver === null ? rest : { ...rest, secondApproverEmail: approver };
    return bankPaymentAnswer(
      await apiClient.post(paymentPaths.employeeBankPayments(companyId), body),
    );
  },

  async saveEmployeeBankAccount(
    companyId: string,
    employeeId: string,
    body: Omit<BankDetails, 'accountHolder' | 'bankCountry' | 'currency' | 'verify'>,
  ): Promise<void> {
    await apiClient.put(paymentPaths.employeeBankAccount(companyId, employeeId), {
      ...body,
      verify: true,
    });
  },

  async employeePaymentHistory(
    companyId: string,
    employeeId: string,
    range: { from?: string | undefined; to?: string | undefined } = {},
  ): Promise<EmployeePaymentHistory> {
    return paymentHistoryAnswer(
      await apiClient.get(
        withQuery(paymentPaths.employeePaymentHistory(companyId, employeeId), { ...range }),
      ),
    );
  },

  async bankStatus(companyId: string): Promise<BankConnectionStatus> {
    return bankStatusAnswer(
      await apiClient.get(withQuery(paymentPaths.bankStatus(), { companyId })),
    );
  },

  // Payroll runs and IBAN verification: no screen calls them yet; their answers are open.

  async payrollRuns(companyId: string, period?: string): Promise<unknown> {
    return apiClient.get(withQuery(paymentPaths.payrollRuns(companyId), { period }));
  },

  async payrollRun(companyId: string, runId: string): Promise<unknown> {
    return apiClient.get(paymentPaths.payrollRun(companyId, runId));
  },

  async createPayrollRun(
    companyId: string,
    period: string,
    notes: string | null,
  ): Promise<unknown> {
    return apiClient.post(paymentPaths.payrollRuns(companyId), {
      period,
      notes: textOrNull(notes),
    });
  },

  async importPayrollItems(companyId: string, runId: string, items: unknown[]): Promise<unknown> {
    return apiClient.put(paymentPaths.payrollRunPart(companyId, runId, 'items'), { items });
  },

  async submitPayrollRun(
    companyId: string,
    runId: string,
    secondApproverEmail: string | null,
  ): Promise<unknown> {
    return apiClient.post(paymentPaths.payrollRunPart(companyId, runId, 'submit'), {
      secondApproverEmail: textOrNull(secondApproverEmail),
    });
  },

  async refreshPayrollRun(companyId: string, runId: string): Promise<unknown> {
    return apiClient.post(paymentPaths.payrollRunPart(companyId, runId, 'refresh'));
  },

  async verifyEmployeeIbans(companyId: string, employeeIds: string[] | null): Promise<unknown> {
    return apiClient.post(paymentPaths.verifyEmployeeIbans(companyId), { employeeIds });
  },
};
