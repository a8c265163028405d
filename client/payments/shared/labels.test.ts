import { describe, expect, it } from 'vitest';
import { parseDecimalToCents } from '../../core/format';
import { centsToCommaText, centsToPointText } from './amountText';
import {
  bankAccountBadge,
  batchActions,
  batchStatusView,
  channelLabel,
  invoicePaymentBadge,
  monthLabel,
  paymentMethodBadge,
  paymentTypeBadge,
  paymentTypeLabel,
  paymentTypeWizardLabel,
  shortBatchId,
} from './labels';

describe('status table', () => {
  it.each([
    ['draft', 'Bozza', 'neutral'],
    ['ready', 'Pronto', 'warning'],
    ['submitted', 'Inviato', 'info'],
    ['submitting', 'Invio in corso', 'info'],
    ['awaiting_bank_action', 'In attesa Revolut', 'warning'],
    ['awaiting_approval', 'In attesa approvazione', 'warning'],
    ['processing', 'In elaborazione', 'info'],
    ['paid', 'Pagato', 'success'],
    ['pending', 'In attesa', 'warning'],
    ['partially_paid', 'Parzialmente pagato', 'accent'],
    ['failed', 'Fallito', 'danger'],
    ['rejected', 'Rifiutato', 'danger'],
    ['cancelled', 'Annullato', 'neutral'],
    ['unknown', 'Da verificare', 'danger'],
    // Unlisted values, inherited names included, show as they came.
    ['on_hold', 'on_hold', 'neutral'],
    ['constructor', 'constructor', 'neutral'],
    ['', '', 'neutral'],
  ])('%s → %s (%s)', (status, label, variant) => {
    expect(batchStatusView(status)).toEqual({ label, variant });
  });
});

describe('pay reasons', () => {
  it.each([
    ['salary', 'Busta paga', 'Busta paga / stipendio', 'success'],
    ['advance', 'Acconto', 'Acconto', 'info'],
    ['reimbursement', 'Rimborso spese', 'Rimborso spese', 'warning'],
    ['bonus', 'Bonus', 'Bonus', 'accent'],
    ['gettone', 'Gettone', 'Gettone', 'info'],
    ['holiday', 'Festivo', 'Festivo', 'warning'],
    ['fixed', 'Mensilità', 'Mensilità', 'success'],
    ['overtime', 'overtime', 'overtime', 'neutral'],
    ['toString', 'toString', 'toString', 'neutral'],
  ])('%s: ledger %s, wizard %s, badge %s', (type, ledger, wizard, variant) => {
    expect(paymentTypeLabel(type)).toBe(ledger);
    expect(paymentTypeWizardLabel(type)).toBe(wizard);
    expect(paymentTypeBadge(type)).toEqual({ label: ledger, variant });
  });

  it.each([
    ['cash', 'Cash', 'warning', 'Cash'],
    ['bank', 'IBAN', 'info', 'Bonifico'],
  ])('method %s: badge %s (%s), channel %s', (method, label, variant, channel) => {
    expect(paymentMethodBadge(method)).toEqual({ label, variant });
    expect(channelLabel(method)).toBe(channel);
  });
});

describe('invoice and bank-account badges', () => {
  it.each([
    ['paid', 'b1', 'Pagata', 'success'],
    ['paid', null, 'Pagata', 'success'],
    ['unpaid', 'b1', 'In pagamento', 'info'],
    ['unpaid', null, 'Da pagare', 'warning'],
  ])('invoice %s in batch %s → %s', (status, activeBatchId, label, variant) => {
    expect(invoicePaymentBadge({ status, activeBatchId })).toEqual({ label, variant });
  });

  it.each([
    ['verified', 'Verificato', 'success'],
    ['pending', 'Da verificare', 'warning'],
    ['blocked', 'blocked', 'neutral'],
  ])('account %s → %s', (status, label, variant) => {
    expect(bankAccountBadge(status)).toEqual({ label, variant });
  });
});

describe('actions by status', () => {
  it.each([
    ['draft', ['cancel', 'submit'], ['cancel', 'submit']],
    ['awaiting_bank_action', ['reject', 'refresh'], ['reject', 'refresh']],
    ['awaiting_approval', ['reject', 'refresh'], ['reject', 'refresh']],
    ['processing', ['reject', 'refresh'], ['reject', 'refresh']],
    ['unknown', ['reject', 'refresh'], ['reject', 'refresh']],
    ['paid', ['refresh'], []],
    ['partially_paid', ['refresh'], []],
    ['failed', ['refresh'], []],
    ['rejected', ['refresh'], []],
    ['cancelled', ['refresh'], []],
    ['ready', [], []],
    ['submitted', [], []],
    ['submitting', [], []],
    ['pending', [], []],
    ['something_else', [], []],
  ])('%s: supplier %j, misc %j', (status, supplier, misc) => {
    expect(batchActions(status, 'supplier')).toEqual(supplier);
    expect(batchActions(status, 'misc')).toEqual(misc);
  });
});

describe('amounts', () => {
  it.each([
    ['12,5', 1250],
    ['12.50', 1250],
    ['1,005', 100], // the double product is just below 100.5
    ['1.234,56', 0], // no thousands separator
    ['', 0],
    ['  ', 0],
    ['abc', 0],
    [' 2,5 ', 250],
    ['0,1', 10],
  ])('%j → %d cents', (text, cents) => {
    expect(parseDecimalToCents(text)).toBe(cents);
  });

  it.each([
    [150000, '1500,00', '1500.00'],
    [1250, '12,50', '12.50'],
    [5, '0,05', '0.05'],
  ])('%d cents written back as %s and %s, both read back the same', (cents, comma, point) => {
    expect(centsToCommaText(cents)).toBe(comma);
    expect(centsToPointText(cents)).toBe(point);
    expect(parseDecimalToCents(comma)).toBe(cents);
    expect(parseDecimalToCents(point)).toBe(cents);
  });
});

describe('short texts', () => {
  it.each([
    ['2024-05', 'Maggio 2024'],
    ['2026-12', 'Dicembre 2026'],
    ['2024-13', '2024-13'],
    ['maggio', 'maggio'],
    ['2024-05-01', '2024-05-01'],
  ])('month %s → %s', (period, label) => {
    expect(monthLabel(period)).toBe(label);
  });

  it('a batch reference is the first 8 characters of its id', () => {
    expect(shortBatchId('0123456789abcdef')).toBe('01234567');
    expect(shortBatchId(null)).toBe('');
  });
});
