export { PaymentsService, REJECT_REASON, type InvoiceQuery } from './PaymentsService';
export { ManagerService } from './ManagerService';
export { paymentPaths, managerPaths } from './paths';
export { ledgerQueryPath, type LedgerQuery } from './ledgerQuery';
export { BatchStatusBadge } from './BatchStatusBadge';
export { centsToCommaText, centsToPointText } from './amountText';
export {
  batchStatusView,
  paymentTypeLabel,
  paymentTypeWizardLabel,
  paymentTypeBadge,
  paymentMethodBadge,
  channelLabel,
  invoicePaymentBadge,
  bankAccountBadge,
  batchActions,
  shortBatchId,
  monthLabel,
  isPaymentType,
  type BadgeView,
  type BatchAction,
} from './labels';
export * from './readers';
export * from './types';
