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

/**
 * The extended data of one employee (`/companies/{companyId}/employees/{id}/profile`).
 * Every field may be null, and an employee without a profile reads as all nulls.
 */
export interface EmployeeProfile {
  /** YYYY-MM-DD */
  birthDate: string | null;
  birthPlace: string | null;
  address: string | null;
  /** Codice fiscale. */
  taxCode: string | null;
  idCardNumber: string | null;
  passportNumber: string | null;
  associationCode: string | null;
  notes: string | null;
  iban: string | null;
  bankName: string | null;
  bic: string | null;
  /** ISO instant of the last verification through the bank; null when not verified. */
  ibanVerifiedAt: string | null;
  bankAddressLine1: string | null;
  bankAddressLine2: string | null;
  bankCity: string | null;
  bankPostalCode: string | null;
  bankCountry: string | null;
  emergencyContactName: string | null;
  emergencyContactRelation: string | null;
  emergencyContactPhone: string | null;
  residencePermitType: string | null;
  residencePermitNumber: string | null;
  residencePermitReason: string | null;
  residencePermitRenewal: string | null;
  /** YYYY-MM-DD */
  residencePermitIssuedAt: string | null;
  /** YYYY-MM-DD */
  residencePermitExpiresAt: string | null;
  /** YYYY-MM-DD */
  extensionFrom: string | null;
  /** YYYY-MM-DD */
  extensionTo: string | null;
  /** 1–12 */
  agreementStartMonth: number | null;
  agreementEndMonth: number | null;
  agreementStartYear: number | null;
  agreementEndYear: number | null;
  monthlyRateCents: number | null;
  /** Hours per shift, carried in minutes. */
  shiftHoursMinutes: number | null;
  monthlyShifts: number | null;
  agreementNotes: string | null;
  updatedAt: string | null;
}

/** How one employee is paid (`/companies/{companyId}/employees/{id}/pay-profile`). */
export interface PayProfile {
  /** `manual`, `fixed`, `daily` or `mixed`, kept as the server sent it. */
  scheme: string;
  monthlyAmountCents: number | null;
  dailyBonusCents: number | null;
  /** `monthly` or `weekly`, kept as the server sent it. */
  payFrequency: string;
  payDay: number | null;
  validFrom: string | null;
  validTo: string | null;
  notes: string | null;
  updatedAt: string | null;
}

/** The employee's app account and access level (`/companies/{companyId}/employees/{id}/access`). */
export interface EmployeeAccess {
  /** The linked account's e-mail; null without an account. */
  email: string | null;
  /** `owner`, `admin`, `manager` or `staff`; null without an account. */
  role: string | null;
  isStoreManager: boolean;
  storeIds: string[];
  active: boolean;
  /** The employee's usual work area. */
  workAreaId: string | null;
  workAreaName: string | null;
}

/** A document filed for an employee, visible to them in the staff app. */
export interface StaffDocument {
  id: string;
  title: string;
  description: string | null;
  /** `payslip`, `contract`, `tax`, `certificate` or `other`, kept as the server sent it. */
  category: string;
  /** YYYY-MM-DD */
  documentDate: string;
  /** Bytes; null when the server sent none. */
  fileSize: number | null;
  fileName: string;
  uploadedByName: string | null;
}

/** The body of an access change. */
export interface AccessWrite {
  email: string | null;
  password: string | null;
  companyRole: string | null;
  isStoreManager: boolean;
  storeIds: string[];
  active: boolean;
  workAreaId: string | null;
}

/** The body of a profile change: every key is always sent. */
export interface ProfileWrite {
  birthDate: string | null;
  birthPlace: string | null;
  address: string | null;
  taxCode: string | null;
  idCardNumber: string | null;
  passportNumber: string | null;
  associationCode: string | null;
  notes: string | null;
  iban: string | null;
  bankName: string | null;
  bic: string | null;
  emergencyContactName: string | null;
  emergencyContactRelation: string | null;
  emergencyContactPhone: string | null;
  residencePermitType: string | null;
  residencePermitNumber: string | null;
  residencePermitIssuedAt: string | null;
  residencePermitExpiresAt: string | null;
  residencePermitReason: string | null;
  residencePermitRenewal: string | null;
  extensionFrom: string | null;
  extensionTo: string | null;
  agreementStartMonth: number | null;
  agreementEndMonth: number | null;
  agreementStartYear: number | null;
  agreementEndYear: number | null;
  monthlyRateCents: number | null;
  shiftHoursMinutes: number | null;
  monthlyShifts: number | null;
  agreementNotes: string | null;
}

/** The body of a pay-profile change. */
export interface PayProfileWrite {
  scheme: string;
  monthlyAmountCents: number;
  dailyBonusCents: number;
  payFrequency: string;
  payDay: number | null;
  validFrom: string | null;
  validTo: string | null;
  notes: string | null;
}

/** The bank account to verify and store for an employee. */
export interface BankAccountWrite {
  iban: string;
  bic: string | null;
  addressLine1: string;
  addressLine2: string | null;
  city: string;
  postalCode: string;
  country: string;
  verify: true;
}

/** The fields of a document upload; `file` is the chosen file. */
export interface StaffDocumentUpload {
  employeeId: string;
  title: string;
  description: string;
  category: string;
  documentDate: string;
  file: Blob;
  fileName: string;
}
