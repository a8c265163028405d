/** The employment states the screens know; any other value reads as archived. */
export type EmployeeStatus = 'active' | 'suspended' | 'archived';

/** One employee of the active company, as `/companies/{companyId}/employees` returns it. */
export interface Employee {
  id: string;
  /** Company-internal code, e.g. "M005". */
  employeeCode: string;
  /** INPS registration number. */
  inpsCode: string | null;
  firstName: string;
  lastName: string;
  email: string | null;
  phone: string | null;
  /** Normally a label of the `job_titles` lookup list. */
  jobTitle: string | null;
  /** YYYY-MM-DD */
  hiredAt: string | null;
  /** One of `EmployeeStatus`, kept as the server sent it. */
  status: string;
  /** Locations the employee may work and clock in at, in the stored order. */
  storeIds: string[];
  storeNames: string[];
  /** A time-clock PIN is set; the PIN itself never leaves the server. */
  hasPin: boolean;
  userEmail: string | null;
  userDisplayName: string | null;
  createdAt: string;
  updatedAt: string;
}
