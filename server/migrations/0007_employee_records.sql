-- What the company keeps about one employee beyond the directory: the
-- extended personal data, the switch of the app account, and the pay items
-- (extras) paid besides the payroll. Dates are YYYY-MM-DD text; instants are
-- milliseconds since the Unix epoch (UTC). The bank coordinates live with the
-- payments, in employee_bank_accounts.

-- Whether the employee's app account may be used (the access dialog's
-- "Account attivo").
ALTER TABLE employees ADD COLUMN app_access_active INTEGER NOT NULL DEFAULT 1;

-- The extended personal data, residence permit, extension and agreement of an
-- employee; no row is an all-empty profile.
CREATE TABLE employee_profiles (
  employee_id TEXT PRIMARY KEY REFERENCES employees(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  birth_date TEXT,
  birth_place TEXT,
  address TEXT,
  tax_code TEXT,
  id_card_number TEXT,
  passport_number TEXT,
  association_code TEXT,
  notes TEXT,
  emergency_contact_name TEXT,
  emergency_contact_relation TEXT,
  emergency_contact_phone TEXT,
  residence_permit_type TEXT,
  residence_permit_number TEXT,
  residence_permit_reason TEXT,
  residence_permit_renewal TEXT,
  residence_permit_issued_at TEXT,
  residence_permit_expires_at TEXT,
  extension_from TEXT,
  extension_to TEXT,
  agreement_start_month INTEGER,
  agreement_end_month INTEGER,
  agreement_start_year INTEGER,
  agreement_end_year INTEGER,
  monthly_rate_cents BIGINT,
  shift_hours_minutes INTEGER,
  monthly_shifts INTEGER,
  agreement_notes TEXT,
  updated_at BIGINT NOT NULL
);
CREATE INDEX employee_profiles_by_company ON employee_profiles(company_id);

-- Extras of an employee (bonus, gettone, holiday, monthly fixed amount),
-- recorded per location and paid apart from the payroll. status is pending
-- until paid.
CREATE TABLE pay_items (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  store_id TEXT REFERENCES locations(id) ON DELETE SET NULL,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  item_date TEXT NOT NULL,
  kind TEXT NOT NULL,
  amount_cents BIGINT NOT NULL,
  note TEXT,
  status TEXT NOT NULL DEFAULT 'pending',
  paid_at BIGINT,
  created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX pay_items_by_employee ON pay_items(employee_id, item_date);
CREATE INDEX pay_items_by_store ON pay_items(company_id, store_id, item_date);
