import { accounts, companyNamed, signIn, type Company, type Session } from './api';

/** The demo accounts, signed in, and the two client companies of the demo data. */
export interface Demo {
  owner: Session;
  admin: Session;
  manager: Session;
  member: Session;
  /** Bar Centrale (EUR): its owner, an administrator and a manager. */
  bar: Company;
  /** Caffè del Lago (CHF): its owner, an administrator and a plain member (viewer). */
  lake: Company;
}

/** Signs the demo accounts in (once per test file, in its beforeAll) and finds the companies. */
export async function signInDemo(): Promise<Demo> {
  const [owner, admin, manager, member] = await Promise.all([
    signIn(accounts.owner),
    signIn(accounts.admin),
    signIn(accounts.manager),
    signIn(accounts.member),
  ]);
  const [bar, lake] = await Promise.all([
    companyNamed(owner.token, 'Bar Centrale'),
    companyNamed(owner.token, 'Caffè del Lago'),
  ]);
  return { owner, admin, manager, member, bar, lake };
}
