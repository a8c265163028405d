import { ArrowLeft } from 'lucide-react';
import { useCallback } from 'react';
import { Link, useParams } from 'react-router';
import { formatDateTime } from '../../core/format';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import { Badge, Card, NoCompanyState, PageHeader, Skeleton } from '../../ui/kit';
import { newsPaths } from './paths';
import { newsDetailAnswer } from './readers';
import type { NewsDetail } from './types';
import './news.css';

const LIVE_KINDS = ['news.changed'] as const;

/** `/news/{id}`: one news item in full, reached from the list or a notification's link. */
export function NewsDetailPage() {
  const { activeCompanyId } = useWorkspace();
  const { id = '' } = useParams();
  return <NewsItemDetail key={`${activeCompanyId}\n${id}`} companyId={activeCompanyId} id={id} />;
}

function NewsItemDetail({ companyId, id }: { companyId: string; id: string }) {
  const path = useCallback((company: string) => newsPaths.item(company, id), [id]);
  const item = useCompanyResource(path, newsDetailAnswer, { liveKinds: LIVE_KINDS });
  const news = item.data;

  return (
    <>
      <PageHeader
        eyebrow="Comunicazioni"
        title={news !== null && news.title !== '' ? news.title : 'Comunicazione'}
        description={
          news?.status === 'published' && news.publishedAt !== null
            ? `Pubblicata ${formatDateTime(news.publishedAt)}`
            : 'Dettaglio comunicazione'
        }
        actions={
          <Link className="ui-button ui-button--secondary ui-button--md" to="/news">
            <ArrowLeft size={16} aria-hidden="true" />
            Torna alle comunicazioni
          </Link>
        }
      />
      {companyId === '' && !item.waiting ? (
        <NoCompanyState description="Seleziona una società dalla barra in alto." />
      ) : (
        <>
          {item.error !== null && (
            <Card className="news-detail__error" role="alert">
              {item.error}
            </Card>
          )}
          {news === null ? (
            item.error === null && (
              <div className="news-list" aria-busy="true">
                <Skeleton height={120} radius={12} />
                <Skeleton height={120} radius={12} />
              </div>
            )
          ) : (
            <NewsBodyCard news={news} />
          )}
        </>
      )}
    </>
  );
}

function NewsBodyCard({ news }: { news: NewsDetail }) {
  return (
    <Card className="news-detail">
      <div className="news-card__badges">
        {news.status === 'published' ? (
          <Badge variant="success">Pubblicata</Badge>
        ) : (
          <Badge variant="neutral">{news.status}</Badge>
        )}
        {news.expiresAt !== null && (
          <span className="ui-muted">Scade il {formatDateTime(news.expiresAt)}</span>
        )}
      </div>
      <p className="news-detail__body">{news.body}</p>
    </Card>
  );
}
