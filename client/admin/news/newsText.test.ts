import { describe, expect, it } from 'vitest';
import { newsFooterLine, newsStatusBadge } from './newsText';
import type { NewsItem } from './types';

const base: NewsItem = {
  id: 'n1',
  title: 'Orario estivo',
  bodyPreview: '',
  status: 'draft',
  companyId: 'c1',
  companyName: 'Bar Centrale',
  hasImage: false,
  createdAt: 'C',
  publishAt: null,
  publishedAt: null,
  expiresAt: null,
  readCount: 0,
  recipientCount: 0,
};
const shown = (instant: string) => `<${instant}>`;

describe('newsFooterLine', () => {
  it.each<[string, Partial<NewsItem>, string]>([
    ['a draft', {}, 'Creata <C> · Lette 0 su 0'],
    [
      'a published item, with its expiry and reads',
      {
        status: 'published',
        publishedAt: 'P',
        publishAt: 'S',
        expiresAt: 'E',
        readCount: 3,
        recipientCount: 12,
      },
      'Pubblicata <P> · Scade <E> · Lette 3 su 12',
    ],
    ['a scheduled item', { status: 'scheduled', publishAt: 'S' }, 'Programmata <S> · Lette 0 su 0'],
    [
      'an archived item with both times',
      { status: 'archived', publishAt: 'S', publishedAt: 'P', expiresAt: 'E' },
      'Creata <C> · Scade <E> · Lette 0 su 0',
    ],
    ['a published item without its time', { status: 'published' }, 'Creata <C> · Lette 0 su 0'],
    ['a scheduled item without its time', { status: 'scheduled' }, 'Creata <C> · Lette 0 su 0'],
    [
      'an unknown status',
      { status: 'in_revisione', publishedAt: 'P' },
      'Creata <C> · Lette 0 su 0',
    ],
  ])('%s', (_what, change, line) => {
    expect(newsFooterLine({ ...base, ...change }, shown)).toBe(line);
  });

  it('writes instants in the date-time format, and leaves out an unreadable one', () => {
    expect(newsFooterLine({ ...base, createdAt: '2026-05-04T12:30:00Z' })).toMatch(
      /^Creata 04 mag 2026, \d\d:30 · Lette 0 su 0$/,
    );
    expect(newsFooterLine({ ...base, createdAt: '', expiresAt: 'domani' })).toBe(
      'Creata · Scade · Lette 0 su 0',
    );
  });
});

describe('newsStatusBadge', () => {
  it.each([
    ['draft', 'Bozza', 'neutral'],
    ['scheduled', 'Programmata', 'warning'],
    ['published', 'Pubblicata', 'success'],
    ['archived', 'Archiviata', 'neutral'],
    ['in_revisione', 'in_revisione', 'neutral'],
    ['', '', 'neutral'],
  ])('%s → %s (%s)', (status, label, variant) => {
    expect(newsStatusBadge(status)).toEqual({ label, variant });
  });
});
