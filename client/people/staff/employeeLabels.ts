import type { BadgeVariant } from '../../ui/kit';
import type { Employee, EmployeeStatus } from './types';

export const EMPLOYEE_STATUS_OPTIONS: readonly { value: EmployeeStatus; label: string }[] = [
  { value: 'active', label: 'Attivo' },
  { value: 'suspended', label: 'Sospeso' },
  { value: 'archived', label: 'Archiviato' },
];

/** Label and badge of an employment state; unknown states read as archived. */
export function employeeStatusBadge(status: string): { label: string; variant: BadgeVariant } {
  if (status === 'active') return { label: 'Attivo', variant: 'success' };
  if (status === 'suspended') return { label: 'Sospeso', variant: 'warning' };
  return { label: 'Archiviato', variant: 'neutral' };
}

export function pinBadge(hasPin: boolean): { label: string; variant: BadgeVariant } {
  return hasPin
    ? { label: 'PIN configurato', variant: 'info' }
    : { label: 'PIN assente', variant: 'neutral' };
}

function firstCharacter(text: string): string {
  // Iteration goes by code point, so a character outside the basic plane stays whole.
  for (const character of text) return character;
  return '';
}

/** First character of each name; an empty name gives nothing. */
export function employeeInitials(
  employee: Pick<Employee, 'firstName' | 'lastName'>,
  upperCase = true,
): string {
  const initials = firstCharacter(employee.firstName) + firstCharacter(employee.lastName);
  return upperCase ? initials.toUpperCase() : initials;
}

/** "{firstName} {lastName}", without the space when a name is missing. */
export function employeeFullName(employee: Pick<Employee, 'firstName' | 'lastName'>): string {
  return `${employee.firstName} ${employee.lastName}`.trim();
}
