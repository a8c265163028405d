import {
  listAnswer,
  readFlag,
  readInteger,
  readOptionalText,
  readText,
  recordAnswer,
  recordWithId,
} from '../../core/data';
import type { NewsDetail, NewsItem } from './types';

export const toNewsItem = recordWithId((raw, id): NewsItem => ({
  id,
  title: readText(raw.title),
  bodyPreview: readText(raw.bodyPreview),
  status: readText(raw.status),
  companyId: readOptionalText(raw.companyId),
  companyName: readOptionalText(raw.companyName),
  hasImage: readFlag(raw.hasImage),
  createdAt: readText(raw.createdAt),
  publishAt: readOptionalText(raw.publishAt),
  publishedAt: readOptionalText(raw.publishedAt),
  expiresAt: readOptionalText(raw.expiresAt),
  readCount: readInteger(raw.readCount),
  recipientCount: readInteger(raw.recipientCount),
}));

export const toNewsDetail = recordWithId((raw, id): NewsDetail => ({
  id,
  title: readText(raw.title),
  body: readText(raw.body),
  status: readText(raw.status),
  publishedAt: readOptionalText(raw.publishedAt),
  expiresAt: readOptionalText(raw.expiresAt),
}));

/** Anything but a list is refused: the screen shows its error state. */
export const newsAnswer = listAnswer(toNewsItem);
export const newsDetailAnswer = recordAnswer(toNewsDetail);
