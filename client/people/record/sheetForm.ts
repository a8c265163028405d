import { INVALID_AMOUNT_MESSAGE, parseOptionalAmount } from '../../core/format';
import type { EmployeeProfile, PayProfile, PayProfileWrite, ProfileWrite } from '../staff';

export const INVALID_VALUE_MESSAGE = 'Valore non valido.';

const DATE_KEYS = [
  'birthDate',
  'residencePermitIssuedAt',
  'residencePermitExpiresAt',
  'extensionFrom',
  'extensionTo',
] as const;

const TEXT_KEYS = [
  'birthPlace',
  'address',
  'taxCode',
  'idCardNumber',
  'passportNumber',
  'associationCode',
  'notes',
  'iban',
  'bankName',
  'bic',
  'emergencyContactName',
  'emergencyContactRelation',
  'emergencyContactPhone',
  'residencePermitType',
  'residencePermitNumber',
  'residencePermitReason',
  'residencePermitRenewal',
  'agreementNotes',
] as const;

const NUMBER_KEYS = [
  'agreementStartMonth',
  'agreementEndMonth',
  'agreementStartYear',
  'agreementEndYear',
  'monthlyShifts',
] as const;

type DateKey = (typeof DATE_KEYS)[number];
type TextKey = (typeof TEXT_KEYS)[number];
type NumberKey = (typeof NUMBER_KEYS)[number];

/** The sheet's form: one text per edited field, the rate in euros and the shift in hours. */
export type SheetForm = Record<DateKey | TextKey | NumberKey, string> & {
  monthlyRate: string;
  shiftHours: string;
};

/** A field of a form and the message it shows when its text cannot be read. */
export type FieldErrors<K extends string> = Partial<Record<K, string>>;

/** Either the body to send or the fields whose text cannot be read (nothing is sent). */
export type FormResult<B, K extends string> =
  { ok: true; body: B } | { ok: false; errors: FieldErrors<K> };

export function sheetFormFrom(profile: EmployeeProfile | null): SheetForm {
  const form = {} as SheetForm;
  for (const key of [...DATE_KEYS, ...TEXT_KEYS]) form[key] = profile?.[key] ?? '';
  for (const key of NUMBER_KEYS) {
    const value = profile?.[key] ?? null;
    form[key] = value === null ? '' : String(value);
  }
  const rate = profile?.monthlyRateCents ?? null;
  form.monthlyRate = rate === null ? '' : (rate / 100).toFixed(2);
  const minutes = profile?.shiftHoursMinutes ?? null;
  form.shiftHours = minutes === null ? '' : String(minutes / 60);
  return form;
}

/** A plain decimal number with an optional sign and one decimal mark (comma or dot). */
const DECIMAL = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)$/;

type NumberReading = { kind: 'empty' } | { kind: 'valid'; value: number } | { kind: 'invalid' };

/**
 * The rule of the sheet's number boxes: trimmed, the first comma is the decimal mark;
 * empty is no value, and text that is not a plain decimal number cannot be read
 * (thousands separators included: "1.500,00").
 */
export function readNumber(text: string): NumberReading {
  const trimmed = text.trim();
  if (trimmed === '') return { kind: 'empty' };
  if (!DECIMAL.test(trimmed)) return { kind: 'invalid' };
  const value = Number(trimmed.replace(',', '.'));
  return Number.isFinite(value) ? { kind: 'valid', value } : { kind: 'invalid' };
}

const optionalText = (text: string) => {
  const trimmed = text.trim();
  return trimmed === '' ? null : trimmed;
};

export function profileBody(form: SheetForm): FormResult<ProfileWrite, keyof SheetForm> {
  const errors: FieldErrors<keyof SheetForm> = {};
  const body = {} as ProfileWrite;
  for (const key of DATE_KEYS) body[key] = form[key] === '' ? null : form[key];
  for (const key of TEXT_KEYS) body[key] = optionalText(form[key]);
  for (const key of NUMBER_KEYS) {
    const reading = readNumber(form[key]);
    if (reading.kind === 'invalid') errors[key] = INVALID_VALUE_MESSAGE;
    body[key] = reading.kind === 'valid' ? reading.value : null;
  }
  const rate = parseOptionalAmount(form.monthlyRate);
  if (rate.kind === 'invalid') errors.monthlyRate = INVALID_AMOUNT_MESSAGE;
  body.monthlyRateCents = rate.kind === 'valid' ? rate.cents : null;
  const hours = readNumber(form.shiftHours);
  if (hours.kind === 'invalid') errors.shiftHours = INVALID_VALUE_MESSAGE;
  body.shiftHoursMinutes = hours.kind === 'valid' ? Math.round(hours.value * 60) : null;
  return Object.keys(errors).length > 0 ? { ok: false, errors } : { ok: true, body };
}

export interface PayForm {
  scheme: string;
  monthlyAmount: string;
  dailyBonus: string;
  frequency: string;
  payDay: string;
  validFrom: string;
  validTo: string;
  notes: string;
}

/** Cents as the pay form shows them: "12.50"; zero or none as empty. */
function payAmountText(cents: number | null): string {
  return cents === null || cents === 0 ? '' : (cents / 100).toFixed(2);
}

export function payFormFrom(payProfile: PayProfile | null): PayForm {
  return {
    scheme: payProfile?.scheme ?? 'manual',
    monthlyAmount: payAmountText(payProfile?.monthlyAmountCents ?? null),
    dailyBonus: payAmountText(payProfile?.dailyBonusCents ?? null),
    frequency: payProfile?.payFrequency ?? 'monthly',
    payDay: payProfile?.payDay === null || !payProfile ? '' : String(payProfile.payDay),
    validFrom: payProfile?.validFrom ?? '',
    validTo: payProfile?.validTo ?? '',
    notes: payProfile?.notes ?? '',
  };
}

/** The body of the pay scheme: an empty amount is 0, never null. */
export function payProfileBody(form: PayForm): FormResult<PayProfileWrite, keyof PayForm> {
  const errors: FieldErrors<keyof PayForm> = {};
  const monthly = parseOptionalAmount(form.monthlyAmount);
  if (monthly.kind === 'invalid') errors.monthlyAmount = INVALID_AMOUNT_MESSAGE;
  const daily = parseOptionalAmount(form.dailyBonus);
  if (daily.kind === 'invalid') errors.dailyBonus = INVALID_AMOUNT_MESSAGE;
  const payDay = readNumber(form.payDay);
  if (payDay.kind === 'invalid') errors.payDay = INVALID_VALUE_MESSAGE;
  if (Object.keys(errors).length > 0) return { ok: false, errors };
  return {
    ok: true,
    body: {
      scheme: form.scheme,
      monthlyAmountCents: monthly.kind === 'valid' ? monthly.cents : 0,
      dailyBonusCents: daily.kind === 'valid' ? daily.cents : 0,
      payFrequency: form.frequency,
      payDay: payDay.kind === 'valid' ? payDay.value : null,
      validFrom: form.validFrom === '' ? null : form.validFrom,
      validTo: form.validTo === '' ? null : form.validTo,
      notes: optionalText(form.notes),
    },
  };
}

export interface BankForm {
  iban: string;
  bic: string;
  addressLine1: string;
  addressLine2: string;
  city: string;
  postalCode: string;
  country: string;
}

/** The bank form from the profile: the bank address, else the home address; "IT" by default. */
export function bankFormFrom(profile: EmployeeProfile | null): BankForm {
  return {
    iban: profile?.iban ?? '',
    bic: profile?.bic ?? '',
    addressLine1: profile?.bankAddressLine1 || profile?.address || '',
    addressLine2: profile?.bankAddressLine2 ?? '',
    city: profile?.bankCity ?? '',
    postalCode: profile?.bankPostalCode ?? '',
    country: profile?.bankCountry || 'IT',
  };
}

/** The values as typed (no trimming); empty optional ones become null. */
export function bankBody(form: BankForm) {
  return {
    iban: form.iban,
    bic: form.bic === '' ? null : form.bic,
    addressLine1: form.addressLine1,
    addressLine2: form.addressLine2 === '' ? null : form.addressLine2,
    city: form.city,
    postalCode: form.postalCode,
    country: form.country,
    verify: true as const,
  };
}
