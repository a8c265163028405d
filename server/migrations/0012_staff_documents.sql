-- Documents filed for an employee (payslips, contracts, certificates…),
-- visible to the employee in the staff app. The file is kept in the database
-- (here as base64 text; BYTEA on PostgreSQL); its name is only a label, never
-- a path. document_date is YYYY-MM-DD text; instants are milliseconds since
-- the Unix epoch (UTC).
CREATE TABLE staff_documents (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  description TEXT,
  category TEXT NOT NULL,
  document_date TEXT NOT NULL,
  file_name TEXT NOT NULL,
  content_type TEXT NOT NULL,
  file_size BIGINT NOT NULL,
  content TEXT NOT NULL,
  uploaded_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  uploaded_by_name TEXT,
  created_at BIGINT NOT NULL
);
CREATE INDEX staff_documents_by_employee ON staff_documents(employee_id, document_date);
CREATE INDEX staff_documents_by_company ON staff_documents(company_id, document_date);
