import { useCallback, useSyncExternalStore } from 'react';
import { parseDecimalToCents } from '../../core/format';
import type { PayrollPreviewEntry } from '../shared';
import { seedSelections, type MonthlySelection, type MonthlySelections } from './wizard';

/** What the monthly form shows about its entries as a whole. */
export interface MonthlySummary {
  /** Preview employees selected ("Dipendenti (n selezionati)"). */
  selected: number;
  /** The sum of their amounts ("Totale pagamento"). */
  totalCents: number;
  /** Some selected entry goes by IBAN, so the second approver's field shows. */
  anyBank: boolean;
}

type Listener = () => void;

/** The entry an employee of the preview has before anybody touched it. */
function untouched(entry: PayrollPreviewEntry): MonthlySelection {
  return { selected: false, amount: '', method: entry.ibanVerified ? 'bank' : 'cash' };
}

/**
 * The entries of "Busta paga mensile", one per employee, with their summary kept up to
 * date entry by entry: changing one entry notifies that entry and, when it moved, the
 * summary, so a keystroke in one amount re-renders that entry and the lines that show
 * the summary, not the list nor the dialog. Totals and counts are those of
 * `wizardTotal`, `selectedCount` and `needsSecondApprover` over the same entries.
 */
export class MonthlySelectionsStore {
  private entries = new Map<string, MonthlySelection>();
  /** How often each employee is in the preview (an answer could repeat one). */
  private previewCounts = new Map<string, number>();
  private preview: readonly PayrollPreviewEntry[] = [];
  private selected = 0;
  private totalCents = 0;
  /** Selected entries going by IBAN, preview or not. */
  private bankSelected = 0;
  private current: MonthlySummary = { selected: 0, totalCents: 0, anyBank: false };
  private record: MonthlySelections | null = {};
  private entryListeners = new Map<string, Set<Listener>>();
  private summaryListeners = new Set<Listener>();

  /** The entry of an employee, if there is one. */
  get = (employeeId: string): MonthlySelection | undefined => this.entries.get(employeeId);

  summary = (): MonthlySummary => this.current;

  /** Every entry, as the payments are built from them (made once per change). */
  selections = (): MonthlySelections => {
    this.record ??= Object.fromEntries(this.entries);
    return this.record;
  };

  subscribeEntry = (employeeId: string, listener: Listener): (() => void) => {
    let listeners = this.entryListeners.get(employeeId);
    if (listeners === undefined) {
      listeners = new Set();
      this.entryListeners.set(employeeId, listeners);
    }
    listeners.add(listener);
    return () => {
      listeners.delete(listener);
      if (listeners.size === 0) this.entryListeners.delete(employeeId);
    };
  };

  subscribeSummary = (listener: Listener): (() => void) => {
    this.summaryListeners.add(listener);
    return () => {
      this.summaryListeners.delete(listener);
    };
  };

  /**
   * The preview shown now. A new one seeds every employee without an entry (see
   * `seedSelections`). Notifies nobody: it is called while the dialog renders with that
   * preview, and the list and the summary lines render with it in the same pass.
   */
  showPreview(preview: readonly PayrollPreviewEntry[]): void {
    if (preview === this.preview) return;
    this.preview = preview;
    this.previewCounts = new Map();
    for (const entry of preview) {
      this.previewCounts.set(entry.employeeId, (this.previewCounts.get(entry.employeeId) ?? 0) + 1);
    }
    const seeded = seedSelections(this.selections(), preview);
    if (seeded !== this.record) this.entries = new Map(Object.entries(seeded));
    this.record = seeded;
    this.recount();
    this.publish(false);
  }

  /** Changes one employee's entry (an untouched one starts from the IBAN's method). */
  update = (entry: PayrollPreviewEntry, change: Partial<MonthlySelection>): void => {
    const id = entry.employeeId;
    const before = this.entries.get(id);
    const after = { ...(before ?? untouched(entry)), ...change };
    this.entries.set(id, after);
    this.record = null;
    const times = this.previewCounts.get(id) ?? 0;
    const [oldCents, newCents] = [this.centsOf(before), this.centsOf(after)];
    this.selected += times * (Number(after.selected) - Number(before?.selected === true));
    this.bankSelected += Number(isBank(after)) - Number(isBank(before));
    this.totalCents += times * (newCents - oldCents);
    // Beyond exact integers the order of the additions matters: add them up as the list is.
    if (![oldCents, newCents, this.totalCents].every(Number.isSafeInteger)) this.recount();
    this.entryListeners.get(id)?.forEach((listener) => {
      listener();
    });
    this.publish(true);
  };

  /** All entries at once ("Seleziona tutti", a new month). */
  replace = (next: MonthlySelections): void => {
    const before = this.entries;
    this.entries = new Map(Object.entries(next));
    this.record = next;
    this.recount();
    for (const [id, listeners] of this.entryListeners) {
      if (before.get(id) === this.entries.get(id)) continue;
      listeners.forEach((listener) => {
        listener();
      });
    }
    this.publish(true);
  };

  private centsOf(selection: MonthlySelection | undefined): number {
    return selection?.selected === true ? parseDecimalToCents(selection.amount) : 0;
  }

  private recount(): void {
    let selected = 0;
    let totalCents = 0;
    for (const entry of this.preview) {
      const selection = this.entries.get(entry.employeeId);
      if (selection?.selected !== true) continue;
      selected += 1;
      totalCents += parseDecimalToCents(selection.amount);
    }
    let bankSelected = 0;
    for (const selection of this.entries.values()) bankSelected += Number(isBank(selection));
    this.selected = selected;
    this.totalCents = totalCents;
    this.bankSelected = bankSelected;
  }

  /** Makes the summary anew when it moved, and tells its readers if `notify`. */
  private publish(notify: boolean): void {
    const next = {
      selected: this.selected,
      totalCents: this.totalCents,
      anyBank: this.bankSelected > 0,
    };
    const was = this.current;
    if (
      was.selected === next.selected &&
      was.totalCents === next.totalCents &&
      was.anyBank === next.anyBank
    ) {
      return;
    }
    this.current = next;
    if (!notify) return;
    this.summaryListeners.forEach((listener) => {
      listener();
    });
  }
}

function isBank(selection: MonthlySelection | undefined): boolean {
  return selection?.selected === true && selection.method === 'bank';
}

/** One employee's entry, re-rendering only when that entry changes. */
export function useMonthlySelection(
  store: MonthlySelectionsStore,
  employeeId: string,
): MonthlySelection | undefined {
  const subscribe = useCallback(
    (listener: Listener) => store.subscribeEntry(employeeId, listener),
    [store, employeeId],
  );
  return useSyncExternalStore(subscribe, () => store.get(employeeId));
}

/** The summary, re-rendering only when it changes. */
export function useMonthlySummary(store: MonthlySelectionsStore): MonthlySummary {
  return useSyncExternalStore(store.subscribeSummary, store.summary);
}
