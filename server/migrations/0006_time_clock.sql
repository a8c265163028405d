-- The time clock: each company's settings (the time-clock policy among
-- them), the devices employees punch on, the punches as they arrived and the
-- attendance sessions the server makes of them. Instants are milliseconds
-- since the Unix epoch (UTC).

-- One row per company once its settings were first saved; a company without
-- a row has the defaults below.
CREATE TABLE company_settings (
  company_id TEXT PRIMARY KEY REFERENCES companies(id) ON DELETE CASCADE,
  business_day_cutoff TEXT NOT NULL DEFAULT '05:00',
  default_share_policy TEXT NOT NULL DEFAULT 'private',
  time_clock_rounding_minutes INTEGER NOT NULL DEFAULT 0,
  time_clock_require_approval INTEGER NOT NULL DEFAULT 1,
  time_clock_auto_close_hours INTEGER NOT NULL DEFAULT 14,
  time_clock_badge_enabled INTEGER NOT NULL DEFAULT 1,
  time_clock_allow_manual INTEGER NOT NULL DEFAULT 1,
  time_clock_sync_enabled INTEGER NOT NULL DEFAULT 1,
  time_clock_sync_interval_seconds INTEGER NOT NULL DEFAULT 30,
  time_clock_provider TEXT NOT NULL DEFAULT 'akuvox',
  time_clock_allow_external_stores INTEGER NOT NULL DEFAULT 0,
  updated_at BIGINT NOT NULL
);

-- Wall terminals and web kiosks. Only a keyed hash of the kiosk token is
-- kept; no terminal password is ever stored.
CREATE TABLE time_clock_devices (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  store_id TEXT NOT NULL REFERENCES locations(id),
  name TEXT NOT NULL,
  vendor TEXT NOT NULL,
  model TEXT,
  serial_number TEXT,
  ip_address TEXT,
  api_username TEXT,
  direction TEXT NOT NULL,
  api_auth_mode TEXT NOT NULL,
  sync_enabled INTEGER NOT NULL,
  external_id TEXT,
  status TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  last_seen_at BIGINT,
  last_sync_at BIGINT,
  last_error TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX time_clock_devices_by_company ON time_clock_devices(company_id, created_at);

-- An attendance session: open from its clock-in until its clock-out. A
-- running break is break_started_at; has_manual says whether any of its
-- punches was entered by hand; auto_closed that the server closed it because
-- nobody clocked out.
CREATE TABLE time_clock_sessions (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  store_id TEXT REFERENCES locations(id),
  started_at BIGINT NOT NULL,
  ended_at BIGINT,
  break_minutes INTEGER NOT NULL DEFAULT 0,
  break_started_at BIGINT,
  last_punch_at BIGINT NOT NULL,
  has_manual INTEGER NOT NULL DEFAULT 0,
  auto_closed INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL,
  approved_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  approved_at BIGINT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX time_clock_sessions_by_start ON time_clock_sessions(company_id, started_at);
CREATE INDEX time_clock_sessions_by_employee ON time_clock_sessions(employee_id, started_at);
CREATE INDEX time_clock_sessions_open ON time_clock_sessions(status, started_at);

-- Every accepted punch, with where it came from: manual punches name their
-- author, device punches their device.
CREATE TABLE time_clock_punches (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  session_id TEXT NOT NULL REFERENCES time_clock_sessions(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  store_id TEXT REFERENCES locations(id),
  device_id TEXT REFERENCES time_clock_devices(id) ON DELETE SET NULL,
  event_type TEXT NOT NULL,
  occurred_at BIGINT NOT NULL,
  source TEXT NOT NULL,
  author_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  note TEXT,
  created_at BIGINT NOT NULL
);
CREATE INDEX time_clock_punches_by_session ON time_clock_punches(session_id);
