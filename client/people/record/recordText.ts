import { formatMonthYear, toDate } from '../../core/format';
import type { BadgeVariant } from '../../ui/kit';
import { ownEntry } from './history';
import type { Employee, EmployeeProfile, PayProfile, StaffDocument } from '../staff';

/** Whether the employee's IBAN is missing, waiting for verification or verified. */
export type IbanState = 'missing' | 'pending' | 'verified';

export function ibanState(profile: EmployeeProfile | null): IbanState {
  if (!profile?.iban || profile.iban.trim() === '') return 'missing';
  return profile.ibanVerifiedAt ? 'verified' : 'pending';
}

export const IBAN_STATE_VIEW: Record<
  IbanState,
  { label: string; variant: BadgeVariant; action: string }
> = {
  verified: { label: 'Verificato', variant: 'success', action: 'Aggiorna IBAN' },
  pending: { label: 'Da verificare', variant: 'warning', action: 'Verifica IBAN' },
  missing: { label: 'Mancante', variant: 'neutral', action: 'Verifica IBAN' },
};

const isEmpty = (text: string | null | undefined) => (text ?? '').trim() === '';

/**
 * What the record still lacks, in the order the banner lists it. A part that did not
 * load (null) counts as missing.
 */
export function missingData(
  employee: Employee,
  profile: EmployeeProfile | null,
  payProfile: PayProfile | null,
  documents: readonly StaffDocument[] | null,
): string[] {
  const entries: [string, boolean][] = [
    ['Ruolo', isEmpty(employee.jobTitle)],
    ['Data assunzione', isEmpty(employee.hiredAt)],
    ['Codice INPS', isEmpty(employee.inpsCode)],
    ['Codice fiscale', isEmpty(profile?.taxCode)],
    ['Indirizzo', isEmpty(profile?.address)],
    ['Contatto emergenza', isEmpty(profile?.emergencyContactName)],
    ['Profilo retributivo', payProfile === null],
    ['IBAN verificato', ibanState(profile) !== 'verified'],
    ['Documenti', documents === null || documents.length === 0],
  ];
  return entries.filter(([, missing]) => missing).map(([label]) => label);
}

/**
 * The record's last change: the latest readable `updatedAt` of the employee, the
 * profile and the pay profile; the employee's own value when none can be read.
 */
export function lastModification(
  employee: Employee,
  profile: EmployeeProfile | null,
  payProfile: PayProfile | null,
): string {
  let latest: { text: string; time: number } | null = null;
  for (const text of [employee.updatedAt, profile?.updatedAt, payProfile?.updatedAt]) {
    if (!text) continue;
    const time = Date.parse(text);
    if (Number.isNaN(time)) continue;
    if (latest === null || time > latest.time) latest = { text, time };
  }
  return latest?.text ?? employee.updatedAt;
}

const MASK = '••••';

/** The IBAN with its middle hidden: white space removed, upper case, first and last four kept. */
export function maskedIban(iban: string): string {
  const compact = iban.replace(/\s+/g, '').toUpperCase();
  if (compact.length <= 8) return MASK;
  return `${compact.slice(0, 4)}${MASK}${compact.slice(-4)}`;
}

/** "512 B", "2 KB", "1.5 MB". */
export function fileSizeText(bytes: number): string {
  if (bytes < 1024) return `${String(bytes)} B`;
  if (bytes < 1024 * 1024) return `${String(Math.round(bytes / 1024))} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}

const FULL_DATE = /^\d{4}-\d{2}-\d{2}$/;

/** The month a pay belongs to, "Marzo 2026"; a value that is not a date is shown unchanged. */
export function competenceMonth(period: string): string {
  const date = FULL_DATE.test(period) ? toDate(period) : null;
  if (date === null) return period;
  const text = formatMonthYear(date);
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** Minutes as "7h 05m"; null as "—". */
export function durationText(minutes: number | null): string {
  if (minutes === null) return '—';
  const whole = Math.max(0, Math.trunc(minutes));
  return `${String(Math.floor(whole / 60))}h ${String(whole % 60).padStart(2, '0')}m`;
}

/** Shift hours carried in minutes as "8,00 h"; null as "—". */
export function shiftHoursText(minutes: number | null): string {
  if (minutes === null) return '—';
  return `${(minutes / 60).toFixed(2).replace('.', ',')} h`;
}

export const PAY_SCHEME_LABELS: Readonly<Record<string, string>> = {
  fixed: 'Fisso mensile',
  daily: 'Bonus giornaliero',
  mixed: 'Misto',
  manual: 'Manuale',
};

/** The scheme's label on the record; no pay profile or an unknown scheme reads "Manuale". */
export function schemeLabel(payProfile: PayProfile | null): string {
  return (payProfile && ownEntry(PAY_SCHEME_LABELS, payProfile.scheme)) ?? 'Manuale';
}

export const DOCUMENT_CATEGORIES: readonly { value: string; label: string }[] = [
  { value: 'payslip', label: 'Busta paga' },
  { value: 'contract', label: 'Contratto' },
  { value: 'tax', label: 'Documento fiscale' },
  { value: 'certificate', label: 'Certificato' },
  { value: 'other', label: 'Altro' },
];

/** A category's label; an unknown one is shown unchanged. */
export function categoryLabel(category: string): string {
  return DOCUMENT_CATEGORIES.find((option) => option.value === category)?.label ?? category;
}
