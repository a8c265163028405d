import { apiPath } from '../api';
import {
  fiscalYearsAt,
  mapCompanies,
  mapStores,
  pickCompanyId,
  pickFiscalYearId,
  pickStoreId,
} from './selection';
import { ALL_FISCAL_YEARS, type Company, type Density, type Store } from './types';

export const ACTIVE_COMPANY_KEY = 'mirtel.activeCompanyId';
export const ACTIVE_STORE_KEY = 'mirtel.activeStoreId';
export const fiscalYearKey = (companyId: string) => `mirtel.activeFiscalYearId.${companyId}`;

export interface WorkspaceSnapshot {
  companies: Company[];
  stores: Store[];
  activeCompanyId: string;
  activeStoreId: string | null;
  activeFiscalYearId: string;
  density: Density;
  companiesLoading: boolean;
  storesLoading: boolean;
}

export interface WorkspaceEnvironment {
  get: (path: string) => Promise<unknown>;
  now: () => Date;
  read: (key: string) => string | null;
  write: (key: string, value: string) => void;
  remove: (key: string) => void;
}

/**
 * The workspace outside React: the signed-in user's companies, the active company
 * with its locations, the active location and fiscal year. Every change of the
 * three selections is written to storage at once; loads overtaken by newer ones
 * are dropped.
 */
export class WorkspaceStore {
  private snapshot: WorkspaceSnapshot;
  private readonly listeners = new Set<() => void>();
  private ready = false;
  private userId: string | null = null;
  private companiesSeq = 0;
  private storesSeq = 0;

  constructor(private readonly env: WorkspaceEnvironment) {
    const companyId = env.read(ACTIVE_COMPANY_KEY) ?? '';
    this.snapshot = {
      companies: [],
      stores: [],
      activeCompanyId: companyId,
      activeStoreId: env.read(ACTIVE_STORE_KEY),
      activeFiscalYearId: this.restoredFiscalYear(companyId),
      density: 'comfortable',
      companiesLoading: true,
      storesLoading: false,
    };
  }

  getSnapshot(): WorkspaceSnapshot {
    return this.snapshot;
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** Follows the session: loads at sign-in and on a change of user, empties at sign-out. */
  setSession(ready: boolean, userId: string | null): void {
    if (ready === this.ready && userId === this.userId) return;
    this.ready = ready;
    this.userId = userId;
    if (!ready) return;
    if (userId === null) {
      this.companiesSeq++;
      this.storesSeq++;
      this.update({
        companies: [],
        stores: [],
        activeCompanyId: '',
        activeStoreId: null,
        activeFiscalYearId: ALL_FISCAL_YEARS,
        companiesLoading: false,
        storesLoading: false,
      });
      return;
    }
    this.loadCompanies();
    this.loadStores();
  }

  setCompany(id: string): void {
    if (id === this.snapshot.activeCompanyId) return;
    this.switchCompany(id);
  }

  setStore(id: string | null): void {
    this.update({ activeStoreId: id });
  }

  setFiscalYear(id: string): void {
    this.update({ activeFiscalYearId: id });
  }

  setDensity(density: Density): void {
    this.update({ density });
  }

  reloadCompanies(): void {
    this.loadCompanies();
  }

  reloadStores(): void {
    this.loadStores();
  }

  private get signedIn(): boolean {
    return this.ready && this.userId !== null;
  }

  private loadCompanies(): void {
    if (!this.signedIn) return;
    const seq = ++this.companiesSeq;
    this.update({ companiesLoading: true });
    this.env.get('/companies').then(
      (body) => {
        if (seq !== this.companiesSeq) return;
        const companies = mapCompanies(body, this.env.now());
        this.update({ companies, companiesLoading: false });
        const picked = pickCompanyId(companies, this.snapshot.activeCompanyId);
        if (picked !== this.snapshot.activeCompanyId) this.switchCompany(picked);
      },
      () => {
        if (seq === this.companiesSeq) this.update({ companies: [], companiesLoading: false });
      },
    );
  }

  private loadStores(): void {
    // Nothing is requested before the session is known: an unauthenticated request
    // would end the very session being restored.
    if (!this.signedIn) return;
    const seq = ++this.storesSeq;
    const companyId = this.snapshot.activeCompanyId;
    if (companyId === '') {
      this.update({ stores: [], activeStoreId: null, storesLoading: false });
      return;
    }
    this.update({ storesLoading: true });
    this.env.get(apiPath`/companies/${companyId}/locations`).then(
      (body) => {
        if (seq !== this.storesSeq) return;
        const stores = mapStores(body);
        this.update({
          stores,
          activeStoreId: pickStoreId(stores, this.snapshot.activeStoreId),
          storesLoading: false,
        });
      },
      () => {
        if (seq === this.storesSeq) this.update({ stores: [], storesLoading: false });
      },
    );
  }

  /** A new company never keeps the old location, even one with the same id. */
  private switchCompany(id: string): void {
    this.update({
      activeCompanyId: id,
      activeStoreId: null,
      stores: [],
      activeFiscalYearId: this.restoredFiscalYear(id),
    });
    this.loadStores();
  }

  private restoredFiscalYear(companyId: string): string {
    if (companyId === '') return ALL_FISCAL_YEARS;
    return pickFiscalYearId(fiscalYearsAt(this.env.now()), this.env.read(fiscalYearKey(companyId)));
  }

  private update(change: Partial<WorkspaceSnapshot>): void {
    const before = this.snapshot;
    const after = { ...before, ...change };
    this.snapshot = after;
    if (after.activeCompanyId !== before.activeCompanyId)
      this.persist(ACTIVE_COMPANY_KEY, after.activeCompanyId);
    if (after.activeStoreId !== before.activeStoreId)
      this.persist(ACTIVE_STORE_KEY, after.activeStoreId);
    if (
      after.activeCompanyId !== '' &&
      (after.activeCompanyId !== before.activeCompanyId ||
        after.activeFiscalYearId !== before.activeFiscalYearId)
    ) {
      const year = after.activeFiscalYearId;
      this.persist(fiscalYearKey(after.activeCompanyId), year === ALL_FISCAL_YEARS ? null : year);
    }
    for (const listener of [...this.listeners]) listener();
  }

  private persist(key: string, value: string | null): void {
    if (value === null || value === '') this.env.remove(key);
    else this.env.write(key, value);
  }
}
