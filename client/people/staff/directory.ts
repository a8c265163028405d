import type { Employee } from './types';

/** The status filter of the directory: only active employees, or everyone. */
export type DirectoryMode = 'active' | 'all';

export interface DirectoryCounters {
  total: number;
  active: number;
  withPin: number;
}

const haystacks = new WeakMap<Employee, string[]>();

/** The lower-cased texts search looks into, computed once per loaded record. */
function searchableTexts(employee: Employee): string[] {
  let texts = haystacks.get(employee);
  if (!texts) {
    texts = [
      employee.employeeCode,
      employee.firstName,
      employee.lastName,
      employee.email,
      employee.jobTitle,
      ...employee.storeNames,
    ]
      .filter((text): text is string => typeof text === 'string' && text !== '')
      .map((text) => text.toLowerCase());
    haystacks.set(employee, texts);
  }
  return texts;
}

/**
 * The cards to show, in server order: "Attivi" keeps active employees only, and a
 * search text keeps those whose code, names, e-mail, job title or a location name
 * contain it (case-insensitive, accent-sensitive).
 */
export function filterEmployees(
  employees: readonly Employee[],
  mode: DirectoryMode,
  search: string,
): Employee[] {
  const needle = search.trim().toLowerCase();
  return employees.filter(
    (employee) =>
      (mode === 'all' || employee.status === 'active') &&
      (needle === '' || searchableTexts(employee).some((text) => text.includes(needle))),
  );
}

/** Counters over the whole loaded list, whatever the filter and search. */
export function countEmployees(employees: readonly Employee[]): DirectoryCounters {
  let active = 0;
  let withPin = 0;
  for (const employee of employees) {
    if (employee.status === 'active') active++;
    if (employee.hasPin) withPin++;
  }
  return { total: employees.length, active, withPin };
}

/** "{shown} di {base}": the base is the active count in "Attivi" mode, else the total. */
export function countLine(shown: number, mode: DirectoryMode, counters: DirectoryCounters): string {
  const base = mode === 'active' ? counters.active : counters.total;
  return `${String(shown)} di ${String(base)}`;
}

/** The description of the empty directory, by search text and mode. */
export function emptyDirectoryText(mode: DirectoryMode, search: string): string {
  if (search.trim() !== '') return 'Modifica la ricerca.';
  if (mode === 'active') {
    return 'Nessun dipendente attivo. Passa a “Tutti” per vedere sospesi e archiviati.';
  }
  return 'Crea il primo dipendente della società.';
}
