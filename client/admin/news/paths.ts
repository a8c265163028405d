import { apiPath } from '../../core/api';

/** The news API paths, used by the screens' loaders and by `NewsService`. */
export const newsPaths = {
  news: (companyId: string) => apiPath`/companies/${companyId}/news`,
  item: (companyId: string, newsId: string) => apiPath`/companies/${companyId}/news/${newsId}`,
  publish: (companyId: string, newsId: string) =>
    apiPath`/companies/${companyId}/news/${newsId}/publish`,
  image: (companyId: string, newsId: string) =>
    apiPath`/companies/${companyId}/news/${newsId}/image`,
};
