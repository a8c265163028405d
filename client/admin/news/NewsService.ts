import { apiClient } from '../../core/api';
import { newsPaths as paths } from './paths';
import { toNewsItem } from './readers';
import type { NewsBody, NewsItem } from './types';
import { MalformedAnswerError, isRecord } from '../../core/data';

/** Writes on news. Creation answers the created item, whose id the image upload needs. */
export const NewsService = {
  async create(companyId: string, body: NewsBody): Promise<NewsItem> {
    const answer = await apiClient.post(paths.news(companyId), body);
    const item = isRecord(answer) ? toNewsItem(answer) : null;
    if (item === null) throw new MalformedAnswerError();
    return item;
  },

  async uploadImage(companyId: string, newsId: string, image: File): Promise<void> {
    const form = new FormData();
    form.append('image', image);
    await apiClient.upload(paths.image(companyId, newsId), form);
  },

  async publish(companyId: string, newsId: string): Promise<void> {
    await apiClient.post(paths.publish(companyId, newsId), {});
  },

  async remove(companyId: string, newsId: string): Promise<void> {
    await apiClient.delete(paths.item(companyId, newsId));
  },
};
