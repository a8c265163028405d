import { ExternalLink } from 'lucide-react';
import { Button, Card } from '../../ui/kit';
import { fullAddress, kindInfo, mapLinks } from './locationText';
import type { Location } from './types';

interface LocationMapCardProps {
  location: Location;
  canEdit: boolean;
  onAddAddress: () => void;
}

/** The address with the embedded map and a link to the map search; a city alone gives no map. */
export function LocationMapCard({ location, canEdit, onAddAddress }: LocationMapCardProps) {
  const Icon = kindInfo(location.kind).icon;
  const links = mapLinks(location);
  const address = fullAddress(location);
  return (
    <Card className="ui-section">
      <div className="locations-map__head">
        <span className="locations-icon" aria-hidden="true">
          <Icon size={18} />
        </span>
        <div className="locations-map__text">
          <h2 className="ui-section__title">Mappa</h2>
          <p className="ui-muted">{address || 'Indirizzo non impostato'}</p>
        </div>
        {links && (
          <a
            className="ui-button ui-button--secondary ui-button--sm"
            href={links.external}
            target="_blank"
            rel="noopener noreferrer"
          >
            <ExternalLink size={14} aria-hidden="true" />
            Apri in Google Maps
          </a>
        )}
      </div>
      {links ? (
        <iframe
          className="locations-map__frame"
          src={links.embed}
          title={`Mappa di ${location.name}`}
          loading="lazy"
          referrerPolicy="no-referrer-when-downgrade"
          allowFullScreen
        />
      ) : (
        <div className="locations-map__missing">
          <p className="ui-muted">Imposta l'indirizzo della sede per visualizzare la mappa.</p>
          {canEdit && (
            <Button variant="secondary" size="sm" onClick={onAddAddress}>
              Aggiungi indirizzo
            </Button>
          )}
        </div>
      )}
    </Card>
  );
}
