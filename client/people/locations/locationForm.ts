import { centsToAmountText, parseOptionalAmount, toTimeOfDay } from '../../core/format';
import { timeBoxValue } from './formValues';
import { DEFAULT_TIMEZONE, type Location } from './types';

/** What `LocationDialog` edits. */
export interface LocationForm {
  code: string;
  name: string;
  kind: string;
  isActive: boolean;
  address: string;
  city: string;
  postalCode: string;
  province: string;
  timezone: string;
  businessDayCutoff: string;
  workStartTime: string;
  workEndTime: string;
  /** The token per shift as typed, in euros ("2,50"). */
  gettone: string;
}

/** The body of `POST` and `PATCH /companies/{companyId}/locations…`. */
export interface LocationBody {
  code: string;
  name: string;
  kind: string;
  address: string | null;
  city: string | null;
  postalCode: string | null;
  province: string | null;
  timezone: string;
  businessDayCutoff: string | null;
  workStartTime: string;
  workEndTime: string;
  gettoneCents: number;
  isActive: boolean;
}

export const BLANK_LOCATION_FORM: LocationForm = {
  code: '',
  name: '',
  kind: 'store',
  isActive: true,
  address: '',
  city: '',
  postalCode: '',
  province: '',
  timezone: DEFAULT_TIMEZONE,
  businessDayCutoff: '05:00',
  workStartTime: '',
  workEndTime: '',
  gettone: '',
};

/** The form of a location (times as HH:MM, a zero token as an empty box), or the new-location form. */
export function locationFormFrom(location: Location | null): LocationForm {
  if (!location) return { ...BLANK_LOCATION_FORM };
  return {
    code: location.code,
    name: location.name,
    kind: location.kind,
    isActive: location.isActive,
    address: location.address ?? '',
    city: location.city ?? '',
    postalCode: location.postalCode ?? '',
    province: location.province ?? '',
    timezone: location.timezone,
    businessDayCutoff: toTimeOfDay(location.businessDayCutoff),
    workStartTime: timeBoxValue(location.workStartTime),
    workEndTime: timeBoxValue(location.workEndTime),
    gettone: location.gettoneCents === 0 ? '' : centsToAmountText(location.gettoneCents),
  };
}

function orNull(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === '' ? null : trimmed;
}

export type LocationBodyResult =
  { ok: true; body: LocationBody } | { ok: false; gettoneError: string };

/**
 * The request body, or the token field's error when its text is not an amount (then
 * nothing may be sent). An empty token is 0.
 */
export function locationBody(form: LocationForm): LocationBodyResult {
  const gettone = parseOptionalAmount(form.gettone);
  if (gettone.kind === 'invalid') return { ok: false, gettoneError: gettone.error };
  return {
    ok: true,
    body: {
      code: form.code.trim(),
      name: form.name.trim(),
      kind: form.kind,
      address: orNull(form.address),
      city: orNull(form.city),
      postalCode: orNull(form.postalCode),
      province: orNull(form.province),
      timezone: form.timezone.trim() || DEFAULT_TIMEZONE,
      businessDayCutoff: orNull(form.businessDayCutoff),
      workStartTime: form.workStartTime.trim(),
      workEndTime: form.workEndTime.trim(),
      gettoneCents: gettone.cents ?? 0,
      isActive: form.isActive,
    },
  };
}
