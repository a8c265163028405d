-- Requests employees send from the staff app, and the chat of each between
-- the company and the employee. Instants are milliseconds since the Unix
-- epoch (UTC); dates are YYYY-MM-DD texts.

CREATE TABLE staff_requests (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  request_type TEXT NOT NULL,
  status TEXT NOT NULL,
  reason TEXT NOT NULL,
  start_date TEXT,
  end_date TEXT,
  amount_cents BIGINT,
  overtime_minutes INTEGER,
  -- Kept with every message written, so that lists need no count.
  message_count INTEGER NOT NULL DEFAULT 0,
  review_note TEXT,
  reviewed_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  -- The reviewer's name as it was at the review.
  reviewed_by_name TEXT,
  reviewed_at BIGINT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX staff_requests_by_created ON staff_requests(company_id, created_at);

-- sender_role 'admin' is the company side, 'employee' the staff app.
-- position orders a request's messages as they were written.
CREATE TABLE staff_request_messages (
  id TEXT PRIMARY KEY,
  request_id TEXT NOT NULL REFERENCES staff_requests(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  sender_role TEXT NOT NULL,
  sender_name TEXT,
  sender_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  body TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (request_id, position)
);
