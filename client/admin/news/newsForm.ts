import type { NewsBody, NewsItem, NewsScope } from './types';

/** What the news dialog holds; the two times are the local date-time fields' values. */
export interface NewsForm {
  title: string;
  body: string;
  scope: NewsScope;
  publishNow: boolean;
  /** "YYYY-MM-DDTHH:MM" in local time, or empty. */
  publishAt: string;
  expiresAt: string;
}

/** The form on every opening. */
export const EMPTY_NEWS_FORM: NewsForm = {
  title: '',
  body: '',
  scope: 'company',
  publishNow: true,
  publishAt: '',
  expiresAt: '',
};

/** A local date-time field's value as a UTC instant; empty or unreadable text is no time. */
export function localToInstant(local: string): string | null {
  if (local.trim() === '') return null;
  const date = new Date(local);
  return Number.isNaN(date.getTime()) ? null : date.toISOString();
}

/**
 * The body of the creation. Title and text go as typed; the two times go whenever they hold a
 * value, also with "Pubblica subito" ticked (the server lets publishing now win).
 */
export function newsBody(form: NewsForm): NewsBody {
  return {
    title: form.title,
    body: form.body,
    scope: form.scope,
    publishNow: form.publishNow,
    publishAt: localToInstant(form.publishAt),
    expiresAt: localToInstant(form.expiresAt),
  };
}

/** The two requests behind "Salva". */
export interface NewsSaveSteps {
  create: (body: NewsBody) => Promise<Pick<NewsItem, 'id'>>;
  upload: (newsId: string, image: File) => Promise<void>;
}

/**
 * "Salva": creates the item, then uploads the chosen image for it. When only the upload
 * failed, the created item's id is kept (`keep(id)`), and the next "Salva" with that id
 * uploads again for the same item instead of creating a second one; the id is dropped
 * (`keep(null)`) once the upload succeeded. A failure is thrown to the caller.
 */
export async function saveNews(
  steps: NewsSaveSteps,
  form: NewsForm,
  image: File | null,
  keptId: string | null,
  keep: (newsId: string | null) => void,
): Promise<void> {
  let newsId = keptId;
  if (newsId === null) {
    const created = await steps.create(newsBody(form));
    if (image === null) return;
    newsId = created.id;
    keep(newsId);
  }
  if (image !== null) await steps.upload(newsId, image);
  keep(null);
}
