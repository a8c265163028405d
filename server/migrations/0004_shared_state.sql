-- What the server instances on one database share besides the records:
-- the realtime tickets (asked of one instance, the socket may open on
-- another) and when each background job last ran (so that a job due on
-- several instances at once runs on one of them only). The PostgreSQL
-- variant of this file adds the outbox of realtime events.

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
