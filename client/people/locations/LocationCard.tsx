import { MapPin } from 'lucide-react';
import { Link } from 'react-router';
import { Badge, Button, cx } from '../../ui/kit';
import { fullAddress, kindInfo, workingHoursText } from './locationText';
import type { Location } from './types';

interface LocationCardProps {
  location: Location;
  canEdit: boolean;
  onEdit: (location: Location) => void;
}

/** One location of the list; dimmed when it is closed. */
export function LocationCard({ location, canEdit, onEdit }: LocationCardProps) {
  const kind = kindInfo(location.kind);
  const Icon = kind.icon;
  const detailPath = `/locations/${encodeURIComponent(location.id)}`;
  return (
    <article className={cx('locations-card ui-card', !location.isActive && 'is-closed')}>
      <div className="locations-card__head">
        <span className="locations-icon" aria-hidden="true">
          <Icon size={18} />
        </span>
        <Link className="locations-card__title" to={detailPath}>
          <span className="locations-card__name" title={location.name || location.code}>
            {location.name || location.code}
          </span>
          <span className="ui-muted">{location.code}</span>
        </Link>
      </div>
      <div className="locations-card__badges">
        <Badge variant={kind.variant}>{kind.label}</Badge>
        <Badge variant={location.isActive ? 'success' : 'neutral'}>
          {location.isActive ? 'Attivo' : 'Chiuso'}
        </Badge>
      </div>
      <p className="locations-card__line">
        <MapPin size={14} aria-hidden="true" />
        <span>{fullAddress(location) || 'Indirizzo non impostato'}</span>
      </p>
      <p className="ui-muted">{`Orario di lavoro ${workingHoursText(location).toLowerCase()}`}</p>
      <div className="locations-card__foot">
        <Link className="ui-link-button" to={detailPath}>
          Apri scheda
        </Link>
        {canEdit && (
          <Button
            variant="secondary"
            size="sm"
            onClick={() => {
              onEdit(location);
            }}
          >
            Modifica
          </Button>
        )}
      </div>
    </article>
  );
}
