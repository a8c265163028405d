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
