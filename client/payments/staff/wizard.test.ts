import { describe, expect, it } from 'vitest';
import type { FiscalYear } from '../../core/workspace';
import { previewEntry as entry } from '../testSupport';
import {
  buildPayments,
  defaultMonth,
  freshWizardForm,
  monthBounds,
  needsSecondApprover,
  paymentsError,
  requestTitle,
  seedSelections,
  splitPayments,
  toggleAll,
  wizardTotal,
  type WizardForm,
} from './wizard';

const preview = [
  entry('a', { monthlyAmountCents: 150000, ibanVerified: true }),
  entry('b', { monthlyAmountCents: 120050 }),
  entry('c', { monthlyAmountCents: 90000, salaryAlreadyExists: true, ibanVerified: true }),
  entry('d'),
];

const form = (change: Partial<WizardForm> = {}): WizardForm => ({
  ...freshWizardForm('2026-03'),
  ...change,
});

describe('monthly seeding', () => {
  it('selects those with a monthly amount and no salary yet; IBAN decides the method', () => {
    expect(seedSelections({}, preview)).toEqual({
      a: { selected: true, amount: '1500,00', method: 'bank' },
      b: { selected: true, amount: '1200,50', method: 'cash' },
      c: { selected: false, amount: '900,00', method: 'bank' },
      d: { selected: false, amount: '', method: 'cash' },
    });
  });

  it('leaves the entries the user already has, and gives the same object when nothing is new', () => {
    const mine = { a: { selected: false, amount: '7', method: 'cash' as const } };
    const seeded = seedSelections(mine, preview);
    expect(seeded.a).toBe(mine.a);
    expect(seedSelections(seeded, preview)).toBe(seeded);
  });

  it('"Seleziona tutti" adds an empty entry for the unseeded; "Deseleziona tutti" keeps amounts', () => {
    const some = { a: { selected: true, amount: '10', method: 'bank' as const } };
    const all = toggleAll(some, preview);
    expect(all).toEqual({
      a: { selected: true, amount: '10', method: 'bank' },
      b: { selected: true, amount: '', method: 'cash' },
      c: { selected: true, amount: '', method: 'bank' },
      d: { selected: true, amount: '', method: 'cash' },
    });
    expect(Object.values(toggleAll(all, preview)).map((s) => [s.selected, s.amount])).toEqual([
      [false, '10'],
      [false, ''],
      [false, ''],
      [false, ''],
    ]);
  });
});

describe('payments, totals and their checks', () => {
  const monthly = form({ monthly: seedSelections({}, preview) });

  it.each([
    [
      'single',
      form({
        single: { employeeId: 'a', paymentType: 'advance', amount: '12,5', reference: '  ' },
      }),
      1250,
    ],
    [
      'manual_payslip',
      form({
        method: 'cash',
        payslip: { employeeId: 'a', paymentType: 'bonus', amount: '100', reference: ' r ' },
      }),
      10000,
    ],
    [
      'manual_batch',
      form({
        rows: [
          { employeeId: 'a', paymentType: 'bonus', amount: '10', reference: '' },
          { employeeId: '', paymentType: 'gettone', amount: '2,50', reference: '' },
          { employeeId: 'b', paymentType: 'bonus', amount: '', reference: '' },
        ],
      }),
      1250,
    ],
    ['monthly', monthly, 270050],
  ] as const)('%s total', (kind, state, total) => {
    expect(wizardTotal(kind, state, preview)).toBe(total);
  });

  it('builds each kind with its types, methods and trimmed references', () => {
    expect(
      buildPayments(
        'manual_payslip',
        form({
          method: 'cash',
          payslip: { employeeId: 'a', paymentType: 'bonus', amount: '100', reference: ' r ' },
        }),
        [],
      ),
    ).toEqual([
      {
        employeeId: 'a',
        paymentType: 'salary',
        amountCents: 10000,
        amountText: '100',
        reference: 'r',
        method: 'cash',
      },
    ]);
    expect(
      buildPayments(
        'manual_batch',
        form({ rows: [{ employeeId: 'a', paymentType: 'gettone', amount: '5', reference: '' }] }),
        [],
      ),
    ).toEqual([
      {
        employeeId: 'a',
        paymentType: 'gettone',
        amountCents: 500,
        amountText: '5',
        reference: null,
        method: 'bank',
      },
    ]);
    expect(
      buildPayments('monthly', monthly, preview).map((p) => [
        p.employeeId,
        p.paymentType,
        p.method,
        p.reference,
      ]),
    ).toEqual([
      ['a', 'salary', 'bank', null],
      ['b', 'salary', 'cash', null],
    ]);
  });

  const pay = (employeeId: string, amountText: string) => ({
    employeeId,
    paymentType: 'bonus' as const,
    amountCents: Math.round(Number(amountText.replace(',', '.')) * 100) || 0,
    amountText,
    reference: null,
    method: 'bank' as const,
  });
  it.each([
    ['nothing', [], 'Inserisci almeno un pagamento.'],
    [
      'no employee before a zero amount',
      [pay('a', '5'), pay('', '0')],
      'Seleziona un dipendente per ogni pagamento.',
    ],
    [
      'an empty amount',
      [pay('a', '5'), pay('b', '')],
      'Tutti gli importi devono essere maggiori di zero.',
    ],
    ['a negative amount', [pay('a', '-3')], 'Tutti gli importi devono essere maggiori di zero.'],
    [
      'thousands separators read as nothing',
      [pay('a', '1.234,56')],
      'Tutti gli importi devono essere maggiori di zero.',
    ],
    ['an ambiguous thousand', [pay('a', '1.500')], 'Importo non valido.'],
    ['all good', [pay('a', '12,50'), pay('b', '12.50')], null],
  ])('%s', (_name, payments, message) => {
    expect(paymentsError(payments)).toBe(message);
  });

  it('a monthly preview with nobody to pay reports that nothing is there', () => {
    const nobody = [entry('x'), entry('y')];
    expect(
      paymentsError(
        buildPayments('monthly', form({ monthly: seedSelections({}, nobody) }), nobody),
      ),
    ).toBe('Inserisci almeno un pagamento.');
  });

  it('splits cash from transfers, keeping the order and dropping the method', () => {
    const payments = buildPayments(
      'monthly',
      form({
        monthly: {
          ...seedSelections({}, preview),
          c: { selected: true, amount: '1', method: 'cash' },
        },
      }),
      preview,
    );
    expect(splitPayments(payments)).toEqual({
      cash: [
        { employeeId: 'b', paymentType: 'salary', amountCents: 120050, reference: null },
        { employeeId: 'c', paymentType: 'salary', amountCents: 100, reference: null },
      ],
      bank: [{ employeeId: 'a', paymentType: 'salary', amountCents: 150000, reference: null }],
    });
  });
});

describe('the second approver and the month', () => {
  it.each([
    ['single', { method: 'bank' }, true],
    ['single', { method: 'cash' }, false],
    ['manual_payslip', { method: 'cash' }, false],
    ['manual_batch', { method: 'cash' }, true],
    ['monthly', { monthly: { a: { selected: true, amount: '1', method: 'cash' } } }, false],
    ['monthly', { monthly: { a: { selected: false, amount: '1', method: 'bank' } } }, false],
    ['monthly', { monthly: { a: { selected: true, amount: '1', method: 'bank' } } }, true],
  ] as const)('%s %j → %s', (kind, change, shown) => {
    expect(needsSecondApprover(kind, form(change as Partial<WizardForm>))).toBe(shown);
  });

  const year: FiscalYear = {
    id: '2025',
    label: '2025',
    start: '2025-01-01',
    end: '2025-12-31',
    status: 'closed',
  };
  it.each([
    ['2025-06-15', year, '2025-06'],
    ['2026-03-01', year, '2025-12'],
    ['2024-11-30', year, '2025-01'],
    ['2026-03-01', null, '2026-03'],
  ])('today %s → %s', (today, fiscalYear, month) => {
    expect(defaultMonth(today, fiscalYear)).toBe(month);
  });

  it('bounds and title', () => {
    expect(monthBounds(year)).toEqual({ min: '2025-01', max: '2025-12' });
    expect(monthBounds(null)).toBeNull();
    expect(requestTitle('monthly', '2025-03')).toBe('Busta paga mensile 2025-03');
  });
});
