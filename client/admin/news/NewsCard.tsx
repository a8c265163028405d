import { ImageIcon, Send, Trash2 } from 'lucide-react';
import { Link } from 'react-router';
import { Badge, Button, Card } from '../../ui/kit';
import { newsFooterLine, newsStatusBadge } from './newsText';
import type { NewsItem } from './types';

interface NewsCardProps {
  item: NewsItem;
  /** The actions are offered (an item of this company, a user who writes news). */
  canChange: boolean;
  /** An action on this item runs: its buttons are disabled. */
  busy: boolean;
  onPublish: (item: NewsItem) => void;
  onDelete: (item: NewsItem) => void;
}

/** One news item of the list: badges, title, start of the text, actions and the footer line. */
export function NewsCard({ item, canChange, busy, onPublish, onDelete }: NewsCardProps) {
  const status = newsStatusBadge(item.status);
  return (
    <Card className="news-card" aria-busy={busy || undefined}>
      <div className="news-card__main">
        <div className="news-card__badges">
          <Badge variant={status.variant}>{status.label}</Badge>
          {item.companyId === null ? (
            <Badge variant="accent">Tutte le società</Badge>
          ) : (
            <Badge variant="neutral">{item.companyName ?? 'Società'}</Badge>
          )}
          {item.hasImage && (
            <Badge variant="info">
              <ImageIcon size={12} aria-hidden="true" /> Immagine
            </Badge>
          )}
        </div>
        <h2 className="news-card__title">
          <Link to={`/news/${encodeURIComponent(item.id)}`}>{item.title}</Link>
        </h2>
        <p className="news-card__preview">{item.bodyPreview}</p>
        <p className="news-card__footer ui-muted">{newsFooterLine(item)}</p>
      </div>
      {canChange && (
        <div className="news-card__actions">
          {item.status !== 'published' && (
            <Button
              size="sm"
              variant="secondary"
              disabled={busy}
              onClick={() => {
                onPublish(item);
              }}
            >
              <Send size={14} aria-hidden="true" />
              Pubblica
            </Button>
          )}
          <Button
            size="sm"
            variant="ghost"
            disabled={busy}
            onClick={() => {
              onDelete(item);
            }}
          >
            <Trash2 size={14} aria-hidden="true" />
            Elimina
          </Button>
        </div>
      )}
    </Card>
  );
}
