-- What the server instances on one database share besides the records.
-- The same tables as 0003_shared_state.sql, plus the outbox of realtime
-- events, which only several instances need (a single server on a SQLite
-- file hands its events straight to its sockets).

-- Single-use tickets that open the realtime socket; only a keyed hash kept.
CREATE TABLE realtime_tickets (
  ticket_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  session_id TEXT NOT NULL,
  expires_at BIGINT NOT NULL
);
CREATE INDEX realtime_tickets_by_expiry ON realtime_tickets(expires_at);

CREATE TABLE job_runs (
  name TEXT PRIMARY KEY,
  last_run_at BIGINT NOT NULL
);

-- The outbox of realtime events shared by every server instance on this
-- database. A request writes its events here inside its own transaction (in
-- commit order: writers take an advisory lock first, so ids grow in the
-- order the rows become visible) and signals the instances with NOTIFY;
-- every instance reads the rows after the last one it delivered and hands
-- them to its own sockets. A row closes the sockets of sessions instead when
-- closed_sessions is set. Rows are kept a few minutes.
CREATE TABLE realtime_outbox (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  kind TEXT NOT NULL,
  company_id TEXT NOT NULL,
  store_id TEXT,
  employee_id TEXT,
  recipient_user_id TEXT,
  entity_id TEXT,
  recipients TEXT NOT NULL,  -- JSON array of user ids
  closed_sessions TEXT,  -- JSON array of session ids
  created_at BIGINT NOT NULL
);
CREATE INDEX realtime_outbox_by_time ON realtime_outbox(created_at);
