import { Megaphone, Plus } from 'lucide-react';
import { useState } from 'react';
import { saveFailureText } from '../../core/api';
import { useCompanyResource, useWorkspace } from '../../core/workspace';
import {
  Button,
  ConfirmDialog,
  EmptyState,
  InlineAlert,
  NoCompanyState,
  PageHeader,
  RefreshButton,
  ResourceStates,
  Skeleton,
} from '../../ui/kit';
import { canWriteNews, isOwnNews } from './newsAccess';
import { NewsCard } from './NewsCard';
import { NewsDialog } from './NewsDialog';
import { NewsService } from './NewsService';
import { newsPaths } from './paths';
import { newsAnswer } from './readers';
import type { NewsItem } from './types';
import './news.css';

const LIVE_KINDS = ['news.changed'] as const;

/** `/news`: the active company's news, created, published and deleted here. */
export function NewsPage() {
  const { activeCompanyId } = useWorkspace();
  return <NewsList key={activeCompanyId} companyId={activeCompanyId} />;
}

const placeholders = (
  <div className="news-list" aria-busy="true">
    <Skeleton height={120} radius={12} />
    <Skeleton height={120} radius={12} />
  </div>
);

function NewsList({ companyId }: { companyId: string }) {
  const { activeCompany } = useWorkspace();
  const news = useCompanyResource(newsPaths.news, newsAnswer, { liveKinds: LIVE_KINDS });
  const [dialogOpen, setDialogOpen] = useState(false);
  const [notice, setNotice] = useState<string | null>(null);
  const [actionError, setActionError] = useState<string | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<NewsItem | null>(null);
  const writer = canWriteNews(activeCompany) && companyId !== '';

  const act = async (
    item: NewsItem,
    request: () => Promise<void>,
    success: string,
    fallback: string,
  ) => {
    setBusyId(item.id);
    setActionError(null);
    try {
      await request();
      news.reload();
      setNotice(success);
    } catch (failure) {
      setActionError(saveFailureText(failure, fallback));
    } finally {
      setBusyId(null);
    }
  };
  const publish = (item: NewsItem) => {
    void act(
      item,
      () => NewsService.publish(companyId, item.id),
      'Comunicazione pubblicata.',
      'Impossibile pubblicare la comunicazione.',
    );
  };
  const confirmDelete = () => {
    const item = deleting;
    setDeleting(null);
    if (item === null) return;
    void act(
      item,
      () => NewsService.remove(companyId, item.id),
      'Comunicazione eliminata.',
      'Impossibile eliminare la comunicazione.',
    );
  };

  const body =
    companyId === '' && !news.waiting ? (
      <NoCompanyState description="Seleziona una società dalla barra in alto." />
    ) : (
      <ResourceStates
        resource={news}
        errorTitle="Impossibile caricare le comunicazioni"
        skeleton={placeholders}
        isEmpty={(list) => list.length === 0}
        empty={
          <EmptyState
            title="Nessuna comunicazione"
            description="Crea la prima comunicazione per i dipendenti."
          />
        }
      >
        {(list) => (
          <div className="news-list">
            {list.map((item) => (
              <NewsCard
                key={item.id}
                item={item}
                canChange={writer && isOwnNews(item, activeCompany)}
                busy={busyId === item.id}
                onPublish={publish}
                onDelete={setDeleting}
              />
            ))}
          </div>
        )}
      </ResourceStates>
    );

  return (
    <>
      <PageHeader
        eyebrow="Comunicazioni"
        title="Notizie"
        description="Pubblica comunicazioni per la società o per tutte le società. I dipendenti le ricevono nell’app e nelle notifiche."
        actions={
          <>
            <RefreshButton loading={news.loading} onClick={news.reload} />
            <Button
              disabled={!writer}
              onClick={() => {
                setDialogOpen(true);
              }}
            >
              <Plus size={16} aria-hidden="true" />
              Nuova comunicazione
            </Button>
          </>
        }
      />
      {notice !== null && (
        <div role="status" className="news-notice">
          {notice}
        </div>
      )}
      {actionError !== null && <InlineAlert>{actionError}</InlineAlert>}
      {body}
      <p className="news-foot ui-muted">
        <Megaphone size={16} aria-hidden="true" />
        Le comunicazioni restano visibili anche se il dipendente disattiva le notifiche push.
      </p>
      <NewsDialog
        open={dialogOpen}
        companyName={activeCompany?.name ?? ''}
        isPlatformOwner={activeCompany?.isPlatformOwner === true}
        onClose={() => {
          setDialogOpen(false);
        }}
        onSaveStart={() => {
          setNotice(null);
          setActionError(null);
        }}
        onSaved={(text) => {
          news.reload();
          setNotice(text);
        }}
      />
      <ConfirmDialog
        question={deleting === null ? null : `Eliminare la comunicazione “${deleting.title}”?`}
        confirmLabel="Elimina"
        onConfirm={confirmDelete}
        onCancel={() => {
          setDeleting(null);
        }}
      />
    </>
  );
}
