-- Accounts, companies and their members, locations, sign-in state and
-- notifications. Instants are milliseconds since the Unix epoch (UTC).
-- Written in the SQL that SQLite and PostgreSQL both speak.

CREATE TABLE users (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL,
  display_name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  is_system_admin INTEGER NOT NULL DEFAULT 0,
  role TEXT,
  created_at BIGINT NOT NULL
);
-- E-mail addresses are one account whatever their case.
CREATE UNIQUE INDEX users_by_email ON users(lower(email));

CREATE TABLE companies (
  id TEXT PRIMARY KEY,
  slug TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  legal_name TEXT NOT NULL DEFAULT '',
  vat_number TEXT,
  tax_code TEXT NOT NULL DEFAULT '',
  city TEXT,
  currency TEXT NOT NULL DEFAULT 'EUR',
  locale TEXT NOT NULL DEFAULT 'it-IT',
  timezone TEXT NOT NULL DEFAULT 'Europe/Rome',
  status TEXT NOT NULL DEFAULT 'active',
  is_active INTEGER NOT NULL DEFAULT 1,
  is_platform_owner INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
);

CREATE TABLE memberships (
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  role TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  PRIMARY KEY (user_id, company_id)
);
CREATE INDEX memberships_by_company ON memberships(company_id);

CREATE TABLE locations (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  kind TEXT NOT NULL DEFAULT 'store',
  address TEXT,
  city TEXT,
  postal_code TEXT,
  province TEXT,
  country TEXT NOT NULL DEFAULT 'IT',
  timezone TEXT NOT NULL DEFAULT 'Europe/Rome',
  business_day_cutoff TEXT,
  work_start_time TEXT NOT NULL DEFAULT '',
  work_end_time TEXT NOT NULL DEFAULT '',
  gettone_cents BIGINT NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  UNIQUE (company_id, code)
);

-- Remembered devices; only a keyed hash of the device token is kept.
CREATE TABLE devices (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  ip TEXT,
  user_agent TEXT,
  created_at BIGINT NOT NULL,
  last_seen_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  revoked_at BIGINT
);
CREATE INDEX devices_by_user ON devices(user_id);

CREATE TABLE sessions (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  device_id TEXT REFERENCES devices(id) ON DELETE SET NULL,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  revoked_at BIGINT
);
CREATE INDEX sessions_by_user ON sessions(user_id);
CREATE INDEX sessions_by_device ON sessions(device_id);

-- One sign-in attempt: e-mail, then password, then (unless a remembered
-- device skips it) the e-mailed code, kept only as a keyed hash.
CREATE TABLE login_challenges (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL,
  user_id TEXT REFERENCES users(id) ON DELETE CASCADE,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  password_failures INTEGER NOT NULL DEFAULT 0,
  password_verified_at BIGINT,
  code_hash TEXT,
  code_sent_at BIGINT,
  code_expires_at BIGINT,
  code_failures INTEGER NOT NULL DEFAULT 0,
  completed_at BIGINT
);

CREATE TABLE password_resets (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  token_hash TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  used_at BIGINT
);
CREATE INDEX password_resets_by_user ON password_resets(user_id);

CREATE TABLE notifications (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  body TEXT,
  link_path TEXT,
  created_at BIGINT NOT NULL,
  read_at BIGINT
);
CREATE INDEX notifications_by_recipient ON notifications(user_id, company_id, created_at);

CREATE TABLE platform_settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
INSERT INTO platform_settings (key, value) VALUES ('session_duration_minutes', '1440');
