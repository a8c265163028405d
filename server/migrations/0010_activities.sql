-- The company's reminders: a title, a due date, a priority, an optional person
-- in charge (free text) and a done flag. Dates are YYYY-MM-DD text; instants
-- are milliseconds since the Unix epoch (UTC).
CREATE TABLE activities (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  description TEXT,
  due_date TEXT NOT NULL,
  priority TEXT NOT NULL,
  assignee TEXT,
  is_done INTEGER NOT NULL DEFAULT 0,
  completed_at BIGINT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX activities_by_company_due ON activities(company_id, due_date);
