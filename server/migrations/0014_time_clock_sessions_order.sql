-- The session list reads a company's sessions newest first, equal starts by id:
-- an index in that order gives the rows without sorting them.
CREATE INDEX time_clock_sessions_by_company_start ON time_clock_sessions(company_id, started_at, id);
DROP INDEX time_clock_sessions_by_start;
