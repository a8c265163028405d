import { Building2, MapPin, Store, Warehouse, type LucideIcon } from 'lucide-react';
import { toTimeOfDay } from '../../core/format';
import type { BadgeVariant } from '../../ui/kit';
import type { Location, LocationKind } from './types';

export interface KindInfo {
  label: string;
  icon: LucideIcon;
  variant: BadgeVariant;
}

export const LOCATION_KINDS: readonly { value: LocationKind; info: KindInfo }[] = [
  { value: 'store', info: { label: 'Punto vendita', icon: Store, variant: 'accent' } },
  { value: 'warehouse', info: { label: 'Magazzino', icon: Warehouse, variant: 'info' } },
  { value: 'office', info: { label: 'Ufficio', icon: Building2, variant: 'neutral' } },
  { value: 'other', info: { label: 'Altro', icon: MapPin, variant: 'neutral' } },
];

const UNKNOWN_KIND: KindInfo = { label: 'Sede', icon: Store, variant: 'neutral' };

/** Label, icon and badge of a kind; an unknown kind is a generic "Sede". */
export function kindInfo(kind: string): KindInfo {
  return LOCATION_KINDS.find((entry) => entry.value === kind)?.info ?? UNKNOWN_KIND;
}

export function isKnownKind(kind: string): boolean {
  return LOCATION_KINDS.some((entry) => entry.value === kind);
}

type AddressParts = Pick<Location, 'address' | 'city' | 'postalCode' | 'province'>;

function joinFilled(parts: readonly (string | null | undefined)[], separator: string): string {
  return parts
    .map((part) => part?.trim() ?? '')
    .filter((part) => part !== '')
    .join(separator);
}

/** "Via Roma 1, 20100 Milano, MI": street, postal code with city, province; empty parts skipped. */
export function fullAddress(location: AddressParts): string {
  const town = joinFilled([location.postalCode, location.city], ' ');
  return joinFilled([location.address, town, location.province], ', ');
}

const MAPS_ORIGIN = 'https://www.google.com';

export interface MapLinks {
  embed: string;
  external: string;
}

/** The embedded map and the map-search link, only for a location with a street address. */
export function mapLinks(location: AddressParts): MapLinks | null {
  if ((location.address ?? '').trim() === '') return null;
  const query = encodeURIComponent(fullAddress(location));
  return {
    embed: `${MAPS_ORIGIN}/maps?q=${query}&hl=it&z=16&output=embed`,
    external: `${MAPS_ORIGIN}/maps/search/?api=1&query=${query}`,
  };
}

/** "09:00–17:00", or "Non impostato" when either end is missing. */
export function workingHoursText(
  location: Pick<Location, 'workStartTime' | 'workEndTime'>,
): string {
  const start = toTimeOfDay(location.workStartTime);
  const end = toTimeOfDay(location.workEndTime);
  if (start === '' || end === '') return 'Non impostato';
  return `${start}–${end}`;
}

/** The business-day cut-off as HH:MM, or "Predefinita" for the company's value. */
export function businessDayText(cutoff: string | null): string {
  return cutoff === null || cutoff.trim() === '' ? 'Predefinita' : toTimeOfDay(cutoff);
}
