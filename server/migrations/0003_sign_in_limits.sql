-- Sign-in steps counted over a sliding window, per account (the e-mail
-- address as typed, known or not) and per client address: failed password,
-- code, reset-link and device steps, started sign-ins and reset mails. They
-- outlive the sign-in attempt they belong to and are purged once older than
-- the longest window.
CREATE TABLE sign_in_events (
  id TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  scope TEXT NOT NULL,
  subject TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX sign_in_events_by_subject ON sign_in_events(kind, scope, subject, created_at);
CREATE INDEX sign_in_events_by_time ON sign_in_events(created_at);
