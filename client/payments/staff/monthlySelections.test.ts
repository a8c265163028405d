import { describe, expect, it, vi } from 'vitest';
import type { PayrollPreviewEntry } from '../shared';
import { previewEntry as entry } from '../testSupport';
import { MonthlySelectionsStore } from './monthlySelections';
import {
  freshWizardForm,
  needsSecondApprover,
  seedSelections,
  selectedCount,
  toggleAll,
  wizardTotal,
  type MonthlySelections,
} from './wizard';

const a = entry('a', { monthlyAmountCents: 150000, ibanVerified: true });
const b = entry('b', { monthlyAmountCents: 120050 });
const c = entry('c', { monthlyAmountCents: 90000, salaryAlreadyExists: true, ibanVerified: true });
const d = entry('d');
const z = entry('z', { ibanVerified: true });
const first = [a, b, c, d];
// A reload: `a` is gone, `z` is new and `b` comes twice.
const second = [b, c, d, z, b];

/** The summary as the wizard works it out from all the entries. */
function recounted(selections: MonthlySelections, preview: readonly PayrollPreviewEntry[]) {
  const form = { ...freshWizardForm('2026-03'), monthly: selections };
  return {
    selected: selectedCount(selections, preview),
    totalCents: wizardTotal('monthly', form, preview),
    anyBank: needsSecondApprover('monthly', form),
  };
}

describe('MonthlySelectionsStore', () => {
  it('keeps the summary the wizard would count, entry by entry', () => {
    const store = new MonthlySelectionsStore();
    let preview = first;
    const steps: [string, () => void][] = [
      ['a preview seeds', () => store.showPreview(first)],
      ['an amount', () => store.update(a, { amount: '12,5' })],
      ['an amount emptied', () => store.update(a, { amount: '' })],
      ['an ambiguous amount', () => store.update(a, { amount: '1.500' })],
      ['a deselection', () => store.update(b, { selected: false })],
      ['an untouched entry', () => store.update(d, { amount: '7' })],
      ['selected', () => store.update(d, { selected: true })],
      ['to IBAN', () => store.update(c, { selected: true, method: 'bank' })],
      ['to cash', () => store.update(a, { method: 'cash' })],
      ['an employee not in the preview', () => store.update(z, { selected: true, amount: '3' })],
      ['a huge amount', () => store.update(d, { amount: '99999999999999999999' })],
      ['and back', () => store.update(d, { amount: '0,01' })],
      ['"Seleziona tutti"', () => store.replace(toggleAll(store.selections(), preview))],
      ['"Deseleziona tutti"', () => store.replace(toggleAll(store.selections(), preview))],
      ['re-selected', () => store.update(b, { selected: true })],
      ['another preview', () => store.showPreview((preview = second))],
      ['a repeated employee', () => store.update(b, { amount: '10' })],
      ['a new month', () => store.replace({})],
    ];
    for (const [step, run] of steps) {
      run();
      expect(store.summary(), step).toEqual(recounted(store.selections(), preview));
    }
  });

  it('seeds only employees without an entry', () => {
    const store = new MonthlySelectionsStore();
    store.showPreview(first);
    store.update(b, { amount: '5', method: 'bank' });
    const before = store.selections();
    store.showPreview(second);
    expect(store.selections()).toEqual(seedSelections(before, second));
    expect(store.get('b')).toEqual({ selected: true, amount: '5', method: 'bank' });
    expect(store.get('z')).toEqual({ selected: false, amount: '', method: 'bank' });
  });

  it('tells a change to that entry only, and to the summary only when it moved', () => {
    const store = new MonthlySelectionsStore();
    store.showPreview(first);
    const [onA, onB, onSummary] = [vi.fn(), vi.fn(), vi.fn()];
    store.subscribeEntry('a', onA);
    const stopB = store.subscribeEntry('b', onB);
    store.subscribeSummary(onSummary);

    store.update(a, { amount: '1' });
    expect([onA.mock.calls.length, onB.mock.calls.length, onSummary.mock.calls.length]).toEqual([
      1, 0, 1,
    ]);
    // A method change of an entry not selected moves nothing in the summary.
    store.update(d, { method: 'bank' });
    expect(onSummary).toHaveBeenCalledOnce();
    const summary = store.summary();
    store.update(d, { amount: '3' });
    expect(store.summary()).toBe(summary);

    stopB();
    store.replace(toggleAll(store.selections(), first));
    expect(onA).toHaveBeenCalledTimes(2);
    expect(onB).not.toHaveBeenCalled();
    expect(onSummary).toHaveBeenCalledTimes(2);
  });
});
