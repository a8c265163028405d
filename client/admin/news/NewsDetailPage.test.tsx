import { screen } from '@testing-library/react';
import { Route, Routes } from 'react-router';
import { describe, expect, it } from 'vitest';
import { testRealtime } from '../../test/harness';
import { installMockServer } from '../../test/msw';
import { answer, refusal, renderAdmin } from '../testSupport';
import { NewsDetailPage } from './NewsDetailPage';

installMockServer();

const page = (
  <Routes>
    <Route path="/news/:id" element={<NewsDetailPage />} />
  </Routes>
);

describe('NewsDetailPage', () => {
  it('shows a published item in full, keeping its line breaks', async () => {
    answer('get', '/companies/c1/news/n%2F1', {
      id: 'n/1',
      title: 'Orario estivo',
      body: 'Riga uno\nRiga due',
      status: 'published',
      publishedAt: '2026-05-02T08:00:00Z',
      expiresAt: '2026-06-30T18:00:00Z',
    });
    renderAdmin(page, { path: '/news/n%2F1' });
    expect(await screen.findByRole('heading', { name: 'Orario estivo' })).toBeInTheDocument();
    expect(screen.getByText(/^Pubblicata 02 mag 2026/)).toBeInTheDocument();
    expect(screen.getByText('Pubblicata', { selector: '.ui-badge' })).toBeInTheDocument();
    expect(screen.getByText(/^Scade il 30 giu 2026/)).toBeInTheDocument();
    expect(screen.getByText(/Riga uno\s+Riga due/)).toHaveClass('news-detail__body');
    expect(screen.getByRole('link', { name: 'Torna alle comunicazioni' })).toHaveAttribute(
      'href',
      '/news',
    );
  });

  it('shows other statuses raw and reloads on news.changed', async () => {
    const realtime = testRealtime();
    answer('get', '/companies/c1/news/n2', (call) => ({
      id: 'n2',
      title: '',
      body: 'Bozza',
      status: call === 1 ? 'draft' : 'in_revisione',
      publishedAt: null,
      expiresAt: null,
    }));
    renderAdmin(page, { path: '/news/n2', realtime: realtime.value });
    expect(await screen.findByText('draft')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Comunicazione' })).toBeInTheDocument();
    expect(screen.getByText('Dettaglio comunicazione')).toBeInTheDocument();
    realtime.emit('news.changed', { companyId: 'c1' });
    expect(await screen.findByText('in_revisione')).toBeInTheDocument();
  });

  it('shows a failed load in a card', async () => {
    answer('get', '/companies/c1/news/n3', refusal(404, 'Comunicazione non trovata.'));
    renderAdmin(page, { path: '/news/n3' });
    expect(await screen.findByRole('alert')).toHaveTextContent('Comunicazione non trovata.');
  });
});
