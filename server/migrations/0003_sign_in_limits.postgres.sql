-- Sign-in steps counted over a sliding window (see 0003_sign_in_limits.sql).
-- Instants are milliseconds, which need 64-bit integers here.
CREATE TABLE sign_in_events (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  scope TEXT NOT NULL,
  subject TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX sign_in_events_by_subject ON sign_in_events(kind, scope, subject, created_at);
CREATE INDEX sign_in_events_by_time ON sign_in_events(created_at);
