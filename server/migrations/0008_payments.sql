-- Payments: batches of transfers or cash payments with their items and audit
-- trail, the ledger of executed employee payments, the keys that make a
-- repeated request answer once, employees' pay profiles and bank accounts,
-- each company's bank connection and the simulated bank's transfer drafts.
-- Instants are milliseconds since the Unix epoch (UTC); dates are YYYY-MM-DD
-- text, months YYYY-MM text; money is integer cents.

-- A batch of supplier, miscellaneous or employee payments. Only the payment
-- engine sets status, totals and the bank fields. executed_at is when the
-- bank finished executing it (or when a cash batch was recorded).
CREATE TABLE payment_batches (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  domain TEXT NOT NULL,   -- supplier, misc or employee
  channel TEXT NOT NULL,  -- bank or cash
  status TEXT NOT NULL,
  title TEXT NOT NULL,
  reference TEXT NOT NULL,
  period TEXT,
  total_cents BIGINT NOT NULL DEFAULT 0,
  paid_cents BIGINT NOT NULL DEFAULT 0,
  item_count INTEGER NOT NULL DEFAULT 0,
  provider_draft_id TEXT,
  failure_message TEXT,
  notes TEXT,
  created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  second_approver_email TEXT,
  second_approver_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at BIGINT NOT NULL,
  submitted_at BIGINT,
  executed_at BIGINT,
  updated_at BIGINT NOT NULL
);
CREATE INDEX payment_batches_by_company ON payment_batches(company_id, domain, created_at);
CREATE INDEX payment_batches_by_status ON payment_batches(status);

-- One payment of a batch, with the beneficiary as it was when the batch was
-- made. The full IBAN is kept for the bank and never answered (only masked).
CREATE TABLE payment_items (
  id TEXT PRIMARY KEY,
  batch_id TEXT NOT NULL REFERENCES payment_batches(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  status TEXT NOT NULL,
  beneficiary_name TEXT NOT NULL,
  iban TEXT,
  bic TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  city TEXT,
  postal_code TEXT,
  country TEXT,
  amount_cents BIGINT NOT NULL,
  reference TEXT,
  employee_id TEXT REFERENCES employees(id) ON DELETE SET NULL,
  payment_type TEXT,
  supplier_invoice_id TEXT,
  provider_transaction_id TEXT,
  payment_reference TEXT,
  failure_message TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX payment_items_by_batch ON payment_items(batch_id, position);
CREATE INDEX payment_items_by_employee ON payment_items(employee_id) WHERE employee_id IS NOT NULL;
CREATE INDEX payment_items_by_invoice ON payment_items(supplier_invoice_id)
  WHERE supplier_invoice_id IS NOT NULL;

-- Every change of a batch's status, in order (position counts from 0 per
-- batch). actor is user, bank or system; actor_user_id names the user.
CREATE TABLE payment_batch_audit (
  id TEXT PRIMARY KEY,
  batch_id TEXT NOT NULL REFERENCES payment_batches(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  action TEXT NOT NULL,
  old_status TEXT,
  new_status TEXT,
  error_message TEXT,
  actor TEXT NOT NULL,
  actor_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  detail TEXT,
  created_at BIGINT NOT NULL,
  UNIQUE (batch_id, position)
);

-- One executed payment to an employee. paid_on is the company's calendar day
-- of the payment, executed_at its instant (newest first). item_id names the
-- batch item it came from: one entry per item at most.
CREATE TABLE payment_ledger (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  source TEXT NOT NULL,
  source_kind TEXT NOT NULL,
  method TEXT NOT NULL,  -- cash or bank
  payment_type TEXT NOT NULL,
  period TEXT,
  amount_cents BIGINT NOT NULL,
  reference TEXT,
  batch_id TEXT REFERENCES payment_batches(id) ON DELETE SET NULL,
  item_id TEXT UNIQUE REFERENCES payment_items(id) ON DELETE SET NULL,
  paid_on TEXT NOT NULL,
  executed_at BIGINT NOT NULL,
  payment_reference TEXT,
  provider_transaction_id TEXT,
  notes TEXT,
  created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX payment_ledger_by_day ON payment_ledger(company_id, paid_on, executed_at);
CREATE INDEX payment_ledger_by_period ON payment_ledger(company_id, period, paid_on);
CREATE INDEX payment_ledger_by_employee ON payment_ledger(employee_id, paid_on);
CREATE INDEX payment_ledger_by_batch ON payment_ledger(batch_id) WHERE batch_id IS NOT NULL;

-- The first answer of a request sent with an idempotency key, per company and
-- operation, with a hash of the request it answered.
CREATE TABLE idempotency_keys (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  operation TEXT NOT NULL,
  idempotency_key TEXT NOT NULL,
  body_hash TEXT NOT NULL,
  answer_status INTEGER NOT NULL,
  answer_body TEXT NOT NULL,
  created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at BIGINT NOT NULL,
  PRIMARY KEY (company_id, operation, idempotency_key)
);

-- How an employee is paid: scheme manual, fixed, daily or mixed.
CREATE TABLE pay_profiles (
  employee_id TEXT PRIMARY KEY REFERENCES employees(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  scheme TEXT NOT NULL,
  monthly_amount_cents BIGINT NOT NULL DEFAULT 0,
  daily_bonus_cents BIGINT NOT NULL DEFAULT 0,
  pay_frequency TEXT NOT NULL DEFAULT 'monthly',
  pay_day INTEGER,
  valid_from TEXT,
  valid_to TEXT,
  notes TEXT,
  updated_at BIGINT NOT NULL
);
CREATE INDEX pay_profiles_by_company ON pay_profiles(company_id);

-- An employee's bank account. The IBAN is kept normalised (no spaces, upper
-- case); iban_verified_at is set once the bank verified it.
CREATE TABLE employee_bank_accounts (
  employee_id TEXT PRIMARY KEY REFERENCES employees(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  iban TEXT,
  bic TEXT,
  bank_name TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  city TEXT,
  postal_code TEXT,
  country TEXT,
  iban_verified_at BIGINT,
  updated_at BIGINT NOT NULL
);
CREATE INDEX employee_bank_accounts_by_company ON employee_bank_accounts(company_id);

-- Each company's connection to its bank. A company without a row has none:
-- not configured, mode off. issues is a JSON array of texts.
CREATE TABLE bank_connections (
  company_id TEXT PRIMARY KEY REFERENCES companies(id) ON DELETE CASCADE,
  configured INTEGER NOT NULL DEFAULT 0,
  mode TEXT NOT NULL DEFAULT 'off',
  api_base TEXT NOT NULL DEFAULT '',
  source_account_configured INTEGER NOT NULL DEFAULT 0,
  webhook_configured INTEGER NOT NULL DEFAULT 0,
  issues TEXT NOT NULL DEFAULT '[]',
  last_webhook_at BIGINT,
  last_poll_at BIGINT,
  updated_at BIGINT NOT NULL
);

-- The transfer drafts as the (simulated) bank holds them: pending until an
-- administrator authorises them in the bank's app, then executed (with the
-- items that failed) or rejected. The server reads them back to reconcile.
CREATE TABLE bank_drafts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  batch_id TEXT NOT NULL UNIQUE REFERENCES payment_batches(id) ON DELETE CASCADE,
  state TEXT NOT NULL,
  failed_item_ids TEXT NOT NULL DEFAULT '[]',
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX bank_drafts_by_state ON bank_drafts(state);
