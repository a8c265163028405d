export { NewsPage } from './NewsPage';
export { NewsDetailPage } from './NewsDetailPage';
export type { NewsDetail, NewsItem } from './types';
