import { Badge, Card } from '../../ui/kit';
import { businessDayText, kindInfo, workingHoursText } from './locationText';
import type { Location } from './types';

function Entry({ term, value }: { term: string; value: string }) {
  return (
    <div className="locations-data__entry">
      <dt>{term}</dt>
      <dd>{value}</dd>
    </div>
  );
}

/** The side column "Dati sede": settings and address of the location. */
export function LocationDataCard({ location }: { location: Location }) {
  const kind = kindInfo(location.kind);
  const Icon = kind.icon;
  return (
    <Card className="ui-section">
      <h2 className="ui-section__title">Dati sede</h2>
      <dl className="locations-data">
        <Entry term="Tipo" value={kind.label} />
        <Entry term="Codice" value={location.code} />
        <Entry term="Stato" value={location.isActive ? 'Attivo' : 'Chiuso'} />
        <Entry term="Timezone" value={location.timezone} />
        <Entry term="Giornata commerciale" value={businessDayText(location.businessDayCutoff)} />
        <Entry term="Orario di lavoro" value={workingHoursText(location)} />
      </dl>
      <Badge variant={kind.variant} className="locations-kind-badge">
        <Icon size={12} aria-hidden="true" />
        {kind.label}
      </Badge>
      <h3 className="locations-data__heading">Indirizzo</h3>
      <dl className="locations-data">
        <Entry term="Indirizzo" value={location.address ?? '—'} />
        <Entry term="CAP" value={location.postalCode ?? '—'} />
        <Entry term="Città" value={location.city ?? '—'} />
        <Entry term="Provincia" value={location.province ?? '—'} />
        <Entry term="Paese" value={location.country} />
      </dl>
    </Card>
  );
}
