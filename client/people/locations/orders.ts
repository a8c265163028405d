import type { Employee } from '../staff';
import type { ShiftTemplate, WorkArea } from './types';

const collator = new Intl.Collator('it-IT');

/** The employees assigned to a location, whatever their status, by "{lastName} {firstName}". */
export function assignedStaff(employees: readonly Employee[], locationId: string): Employee[] {
  return employees
    .filter((employee) => employee.storeIds.includes(locationId))
    .map((employee) => ({ employee, key: `${employee.lastName} ${employee.firstName}` }))
    .sort((a, b) => collator.compare(a.key, b.key))
    .map(({ employee }) => employee);
}

/** Work areas by order, then by name. */
export function sortWorkAreas(areas: readonly WorkArea[]): WorkArea[] {
  return [...areas].sort((a, b) => a.sortOrder - b.sortOrder || collator.compare(a.name, b.name));
}

/** Staff templates first, then till (cash) ones; each family keeps the server's order. */
export function orderTemplates(templates: readonly ShiftTemplate[]): ShiftTemplate[] {
  return [
    ...templates.filter((template) => template.family !== 'cash'),
    ...templates.filter((template) => template.family === 'cash'),
  ];
}
