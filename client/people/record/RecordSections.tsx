import {
  BadgeCheck,
  Banknote,
  Briefcase,
  Building2,
  CalendarDays,
  Clock,
  CreditCard,
  FileText,
  Hash,
  IdCard,
  Landmark,
  Mail,
  MapPin,
  Pencil,
  Phone,
  StickyNote,
  User,
  Users,
  type LucideIcon,
} from 'lucide-react';
import type { ReactNode } from 'react';
import { formatDate, formatDateTime, formatMoney } from '../../core/format';
import { Badge, Button, cx, DetailSection, Skeleton } from '../../ui/kit';
import type { TimeClockSession } from '../timeclock';
import type { Employee, EmployeeAccess, EmployeeProfile, PayProfile } from '../staff';
import {
  durationText,
  IBAN_STATE_VIEW,
  ibanState,
  maskedIban,
  schemeLabel,
  shiftHoursText,
} from './recordText';
import { Row, Tile, TileGrid, Tiles } from './Tile';

/** A section of the record; `full` spans the grid on wide screens. */
export function RecordSection({
  full = false,
  children,
  ...section
}: {
  title: string;
  subtitle: string;
  aside?: ReactNode;
  full?: boolean;
  children: ReactNode;
}) {
  return (
    <div className={cx('record-grid__item', full && 'record-grid__item--full')}>
      <DetailSection {...section}>{children}</DetailSection>
    </div>
  );
}

/** The small "Modifica"-style button of a section heading (administrators only). */
export function SectionButton({
  label,
  icon: Icon = Pencil,
  onClick,
  hidden,
}: {
  label: string;
  icon?: LucideIcon;
  onClick: () => void;
  hidden: boolean;
}) {
  if (hidden) return null;
  return (
    <Button variant="secondary" size="sm" onClick={onClick}>
      <Icon size={14} aria-hidden="true" />
      {label}
    </Button>
  );
}

const shortDate = (value: string | null | undefined) => formatDate(value) || '';
const text = (value: string | null | undefined) => value ?? '';

interface CoreCardProps {
  employee: Employee;
  access: EmployeeAccess | null;
  companyName: string | null;
  lastModified: string;
  accessMessage: string | null;
  admin: boolean;
  onEditEmployee: () => void;
  onManageAccess: () => void;
}

export function CoreCard({
  employee,
  access,
  companyName,
  lastModified,
  accessMessage,
  admin,
  onEditEmployee,
  onManageAccess,
}: CoreCardProps) {
  return (
    <div className="record-grid__item record-grid__item--full record-core">
      <DetailSection
        title="Anagrafica"
        subtitle="Contatti, inquadramento, società, area e sede di lavoro."
        aside={<SectionButton label="Modifica" hidden={!admin} onClick={onEditEmployee} />}
      >
        <TileGrid>
          <Tile
            icon={Mail}
            label="Email"
            title={employee.email ?? undefined}
            value={
              employee.email ? (
                <a href={`mailto:${employee.email}`}>{employee.email}</a>
              ) : (
                'Non impostata'
              )
            }
          />
          <Tile
            icon={Phone}
            label="Telefono"
            title={employee.phone ?? undefined}
            value={
              employee.phone ? (
                <a href={`tel:${employee.phone}`}>{employee.phone}</a>
              ) : (
                'Non impostato'
              )
            }
          />
          <Tile icon={Briefcase} label="Ruolo" value={employee.jobTitle || 'Non impostato'} />
          <Tile icon={Hash} label="Codice INPS" value={employee.inpsCode || 'Non impostato'} />
          <Tile
            icon={CalendarDays}
            label="Data assunzione"
            value={shortDate(employee.hiredAt) || 'Non impostata'}
          />
          <Tile icon={Building2} label="Società" value={companyName || 'Non disponibile'} />
          <Tile
            icon={MapPin}
            label="Area di lavoro"
            value={access?.workAreaName || 'Non impostata'}
          />
          <Tile
            icon={MapPin}
            label="Sede di lavoro"
            value={
              employee.storeNames.length > 0
                ? employee.storeNames.join(', ')
                : 'Nessuna sede assegnata'
            }
          />
        </TileGrid>
      </DetailSection>
      <DetailSection
        title="Scheda e accessi"
        subtitle="Stato della scheda e accesso all'area Staff o Manager."
        aside={<SectionButton label="Gestisci" hidden={!admin} onClick={onManageAccess} />}
      >
        {accessMessage && (
          <p className="record-info" role="status">
            {accessMessage}
          </p>
        )}
        <dl className="record-rows">
          <Row label="Codice">{employee.employeeCode}</Row>
          <Row label="PIN timbrature">
            {employee.hasPin ? (
              <Badge variant="success">Configurato</Badge>
            ) : (
              <Badge variant="neutral">Assente</Badge>
            )}
          </Row>
          <Row label="Account app">
            {employee.userEmail ? (
              <>
                {employee.userEmail}
                <span className="ui-muted record-rows__below">
                  {`${employee.userDisplayName || 'Utente collegato'} — accesso attivo`}
                </span>
              </>
            ) : (
              'Non collegato'
            )}
          </Row>
          <Row label="Creata">{formatDateTime(employee.createdAt) || '—'}</Row>
          <Row label="Ultima modifica">{formatDateTime(lastModified) || '—'}</Row>
        </dl>
      </DetailSection>
    </div>
  );
}

export function PersonalSection({
  profile,
  admin,
  onEdit,
}: {
  profile: EmployeeProfile | null;
  admin: boolean;
  onEdit: () => void;
}) {
  return (
    <RecordSection
      title="Dati personali"
      subtitle="Dati anagrafici estesi e recapiti."
      aside={<SectionButton label="Modifica" hidden={!admin} onClick={onEdit} />}
    >
      <Tiles
        rows={[
          [CalendarDays, 'Data di nascita', shortDate(profile?.birthDate)],
          [MapPin, 'Luogo di nascita', text(profile?.birthPlace)],
          [MapPin, 'Indirizzo', text(profile?.address)],
          [IdCard, 'Codice fiscale', text(profile?.taxCode)],
          [IdCard, "Carta d'identità", text(profile?.idCardNumber)],
          [IdCard, 'Passaporto', text(profile?.passportNumber)],
          [Hash, 'Codice associazione', text(profile?.associationCode)],
          [User, 'Contatto emergenza', text(profile?.emergencyContactName)],
          [Users, 'Relazione', text(profile?.emergencyContactRelation)],
          [Phone, 'Numero emergenza', text(profile?.emergencyContactPhone)],
          [StickyNote, 'Note', text(profile?.notes)],
        ]}
      />
    </RecordSection>
  );
}

export function BankSection({
  profile,
  admin,
  verifiedLine,
  onVerify,
}: {
  profile: EmployeeProfile | null;
  admin: boolean;
  verifiedLine: string | null;
  onVerify: () => void;
}) {
  const state = ibanState(profile);
  const view = IBAN_STATE_VIEW[state];
  const iban = profile?.iban ?? '';
  return (
    <RecordSection
      title="Dati bancari"
      subtitle="Coordinate di accredito e verifica IBAN per i pagamenti."
      aside={
        <SectionButton label={view.action} icon={Landmark} hidden={!admin} onClick={onVerify} />
      }
    >
      {verifiedLine && (
        <p className="record-success" role="status">
          {verifiedLine}
        </p>
      )}
      <div className="record-iban">
        <CreditCard
          size={18}
          aria-hidden="true"
          className={`record-iban__icon record-iban__icon--${state}`}
        />
        <span className="record-mono record-iban__value">
          {state === 'missing' ? 'Nessun IBAN registrato' : maskedIban(iban)}
        </span>
        <Badge variant={view.variant}>{view.label}</Badge>
      </div>
      <Tiles
        rows={[
          [Landmark, 'Banca', text(profile?.bankName)],
          [Hash, 'BIC', text(profile?.bic)],
          [BadgeCheck, 'Verificato il', formatDateTime(profile?.ibanVerifiedAt)],
        ]}
      />
    </RecordSection>
  );
}

/** Money, "—" for null or zero. */
const moneyOrDash = (cents: number | null | undefined) =>
  cents === null || cents === undefined || cents === 0 ? '' : formatMoney(cents);

export function validityText(from: string | null, to: string | null): string {
  if (!from && !to) return '';
  return `${shortDate(from) || '…'} → ${shortDate(to) || '…'}`;
}

export function PaySection({
  payProfile,
  admin,
  onEdit,
}: {
  payProfile: PayProfile | null;
  admin: boolean;
  onEdit: () => void;
}) {
  return (
    <RecordSection
      title="Pagamento"
      subtitle="Schema retributivo, importi e frequenza dei pagamenti."
      aside={<SectionButton label="Modifica" hidden={!admin} onClick={onEdit} />}
    >
      <Tiles
        rows={[
          [Banknote, 'Schema', schemeLabel(payProfile)],
          [Banknote, 'Importo mensile', moneyOrDash(payProfile?.monthlyAmountCents)],
          [Banknote, 'Bonus giornaliero', moneyOrDash(payProfile?.dailyBonusCents)],
          [Clock, 'Frequenza', payProfile?.payFrequency === 'weekly' ? 'Settimanale' : 'Mensile'],
          [
            CalendarDays,
            'Giorno di paga',
            payProfile?.payDay == null ? '' : String(payProfile.payDay),
          ],
          [
            CalendarDays,
            'Validità',
            validityText(payProfile?.validFrom ?? null, payProfile?.validTo ?? null),
          ],
          [StickyNote, 'Note', text(payProfile?.notes), true],
        ]}
      />
    </RecordSection>
  );
}

const numberText = (value: number | null | undefined) =>
  value === null || value === undefined ? '' : String(value);

export function AgreementSection({ profile }: { profile: EmployeeProfile | null }) {
  const rate = profile?.monthlyRateCents ?? null;
  return (
    <RecordSection title="Accordo" subtitle="Condizioni economiche e organizzative dell’accordo.">
      <Tiles
        rows={[
          [CalendarDays, 'Mese inizio', numberText(profile?.agreementStartMonth)],
          [CalendarDays, 'Anno inizio', numberText(profile?.agreementStartYear)],
          [CalendarDays, 'Mese fine', numberText(profile?.agreementEndMonth)],
          [CalendarDays, 'Anno fine', numberText(profile?.agreementEndYear)],
          [Banknote, 'Quotazione mensile', rate === null ? '' : formatMoney(rate)],
          [Clock, 'Ore turno', shiftHoursText(profile?.shiftHoursMinutes ?? null)],
          [Hash, 'Turni mensili', numberText(profile?.monthlyShifts)],
          [StickyNote, 'Note accordo', text(profile?.agreementNotes), true],
        ]}
      />
    </RecordSection>
  );
}

export function ExtensionSection({ profile }: { profile: EmployeeProfile | null }) {
  return (
    <RecordSection title="Proroga" subtitle="Date e termini di proroga del rapporto.">
      <Tiles
        rows={[
          [CalendarDays, 'Proroga da', shortDate(profile?.extensionFrom)],
          [CalendarDays, 'Proroga a', shortDate(profile?.extensionTo)],
        ]}
      />
    </RecordSection>
  );
}

export function PermitSection({ profile }: { profile: EmployeeProfile | null }) {
  return (
    <RecordSection
      title="Permesso di soggiorno"
      subtitle="Estremi e validità del permesso, se applicabile."
    >
      <Tiles
        rows={[
          [FileText, 'Tipo', text(profile?.residencePermitType)],
          [Hash, 'Numero', text(profile?.residencePermitNumber)],
          [CalendarDays, 'Rilascio', shortDate(profile?.residencePermitIssuedAt)],
          [CalendarDays, 'Validità', shortDate(profile?.residencePermitExpiresAt)],
          [StickyNote, 'Motivo', text(profile?.residencePermitReason)],
          [StickyNote, 'Rinnovo', text(profile?.residencePermitRenewal)],
        ]}
      />
    </RecordSection>
  );
}

export function SessionsSection({
  sessions,
  waiting,
  onOpen,
}: {
  sessions: readonly TimeClockSession[];
  waiting: boolean;
  onOpen: () => void;
}) {
  let body: ReactNode;
  if (waiting && sessions.length === 0) body = <Skeleton height={44} />;
  else if (sessions.length === 0) body = <p className="ui-muted">Nessuna timbratura registrata.</p>;
  else
    body = (
      <ul className="record-list">
        {sessions.map((session) => (
          <li key={session.id} className="record-list__row">
            <div>
              <span>{formatDateTime(session.startedAt) || '—'}</span>
              <span className="ui-muted record-rows__below">
                {session.endedAt ? `uscita ${formatDateTime(session.endedAt)}` : 'sessione aperta'}
              </span>
            </div>
            <div className="ui-muted">
              <span>{`Pause ${durationText(session.breakMinutes)}`}</span>
              <span className="record-rows__below">{`Lavorate ${durationText(session.workedMinutes)}`}</span>
            </div>
            {session.status === 'open' ? (
              <Badge variant="warning">Aperta</Badge>
            ) : (
              <Badge variant="success">Chiusa</Badge>
            )}
          </li>
        ))}
      </ul>
    );
  return (
    <RecordSection
      title="Ultime timbrature"
      subtitle="Le ultime sessioni registrate per questo dipendente."
      aside={<SectionButton label="Apri timbrature" icon={Clock} hidden={false} onClick={onOpen} />}
    >
      {body}
    </RecordSection>
  );
}
