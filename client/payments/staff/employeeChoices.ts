import type { Employee } from '../../people';

export interface EmployeeChoice {
  id: string;
  /** "{employeeCode} · {firstName} {lastName}" */
  label: string;
}

/** The employees a picker offers: only active ones. */
export function employeeChoices(employees: readonly Employee[]): EmployeeChoice[] {
  return employees
    .filter((employee) => employee.status === 'active')
    .map((employee) => ({
      id: employee.id,
      label: `${employee.employeeCode} · ${employee.firstName} ${employee.lastName}`,
    }));
}
