// What the server answers to the calls every test makes (sign-in, companies, the outbox).

// The signed-in user and the session are the client's own records.
export type { SignedInUser as User, Session } from '../../client/core/session/types';

export interface Company {
  id: string;
  name: string;
  currency: string;
  isPlatformOwner: boolean;
  membershipRole: string;
}

export interface OutboxMail {
  id: number;
  to: string;
  subject: string;
  text: string;
  code: string | null;
  link: string | null;
  createdAt: string;
}

/** The body of POST /dev/events. */
export interface RealtimeEventInput {
  kind: string;
  companyId: string;
  storeId?: string;
  employeeId?: string;
  recipientUserId?: string;
  entityId?: string;
}

/** The body of PUT /dev/bank/{companyId}: the simulated bank connection; absent keys stay. */
export interface BankConnectionInput {
  configured?: boolean;
  /** live, sandbox, or anything else for switched off */
  mode?: string;
  apiBase?: string;
  sourceAccountConfigured?: boolean;
  /** Without it the bank's outcomes reach the server only at the 60 s poll or a refresh. */
  webhookConfigured?: boolean;
  issues?: string[];
}
