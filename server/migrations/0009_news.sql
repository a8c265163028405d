-- News for the staff app. A company writes its own items; an item with
-- scope 'all' (written only by the platform owner) reaches every company once
-- published. status is draft, scheduled, published or archived; instants
-- are milliseconds since the Unix epoch (UTC).
CREATE TABLE news (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  scope TEXT NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  status TEXT NOT NULL,
  created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  created_at BIGINT NOT NULL,
  publish_at BIGINT,
  published_at BIGINT,
  expires_at BIGINT,
  recipient_count INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX news_by_company ON news(company_id, created_at);
CREATE INDEX news_by_status ON news(status, scope);

-- The image of an item, checked by content (PNG, JPEG or WebP); its bytes
-- as base64 text, stored alike by both databases.
CREATE TABLE news_images (
  news_id TEXT PRIMARY KEY REFERENCES news(id) ON DELETE CASCADE,
  content_type TEXT NOT NULL,
  data TEXT NOT NULL,
  uploaded_at BIGINT NOT NULL
);

-- Who read an item in the staff app, once per employee.
CREATE TABLE news_reads (
  news_id TEXT NOT NULL REFERENCES news(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  read_at BIGINT NOT NULL,
  PRIMARY KEY (news_id, employee_id)
);
