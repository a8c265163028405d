/** A news item of a company's list: its own items and the published ones for all companies. */
export interface NewsItem {
  id: string;
  title: string;
  bodyPreview: string;
  /** `draft`, `scheduled`, `published`, `archived`; another value is shown as it comes. */
  status: string;
  /** The addressed company; null for all companies. */
  companyId: string | null;
  companyName: string | null;
  hasImage: boolean;
  createdAt: string;
  publishAt: string | null;
  publishedAt: string | null;
  expiresAt: string | null;
  readCount: number;
  recipientCount: number;
}

/** One item in full. */
export interface NewsDetail {
  id: string;
  title: string;
  body: string;
  status: string;
  publishedAt: string | null;
  expiresAt: string | null;
}

export type NewsScope = 'company' | 'all';

/** What "Salva" sends to create an item. */
export interface NewsBody {
  title: string;
  body: string;
  scope: NewsScope;
  publishNow: boolean;
  publishAt: string | null;
  expiresAt: string | null;
}
