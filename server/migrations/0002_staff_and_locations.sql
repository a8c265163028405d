-- Staff of each company, the work areas and shift templates of each
-- location, and the platform-wide value lists (lookups). Instants are
-- milliseconds since the Unix epoch (UTC); dates are YYYY-MM-DD text; times
-- of day are HH:MM or HH:MM:SS text.

CREATE TABLE work_areas (
  id TEXT PRIMARY KEY,
  location_id TEXT NOT NULL REFERENCES locations(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX work_areas_by_location ON work_areas(location_id);

CREATE TABLE shift_templates (
  id TEXT PRIMARY KEY,
  location_id TEXT NOT NULL REFERENCES locations(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  family TEXT NOT NULL,  -- staff or cash
  start_time TEXT NOT NULL,
  end_time TEXT NOT NULL,  -- not after start_time: the shift ends the next day
  break_minutes INTEGER NOT NULL DEFAULT 0,
  weekdays INTEGER NOT NULL DEFAULT 0,  -- bit d-1 set for weekday d, 1 = Monday … 7 = Sunday
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX shift_templates_by_location ON shift_templates(location_id);

-- The PIN that employees type on the time clock is kept only as a salted
-- hash. user_id links the employee's app account; work_area_id is the area
-- the employee usually works in (a work area still named here cannot be
-- deleted).
CREATE TABLE employees (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  employee_code TEXT NOT NULL,
  inps_code TEXT,
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  email TEXT,
  phone TEXT,
  job_title TEXT,
  hired_at TEXT,
  status TEXT NOT NULL DEFAULT 'active',
  pin_hash TEXT,
  user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  work_area_id TEXT REFERENCES work_areas(id),
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL,
  UNIQUE (company_id, employee_code)
);
CREATE INDEX employees_by_name ON employees(company_id, lower(last_name), lower(first_name));
CREATE INDEX employees_by_work_area ON employees(work_area_id) WHERE work_area_id IS NOT NULL;
CREATE INDEX employees_by_user ON employees(user_id) WHERE user_id IS NOT NULL;

-- The locations an employee is assigned to, in the order they were given.
CREATE TABLE employee_locations (
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  location_id TEXT NOT NULL REFERENCES locations(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  PRIMARY KEY (employee_id, location_id)
);
CREATE INDEX employee_locations_by_location ON employee_locations(location_id);

-- Value lists shared by every company. A system list cannot be removed; its
-- values can be switched off.
CREATE TABLE lookup_lists (
  id TEXT PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  description TEXT,
  is_system INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
);

CREATE TABLE lookup_items (
  id TEXT PRIMARY KEY,
  list_id TEXT NOT NULL REFERENCES lookup_lists(id) ON DELETE CASCADE,
  label TEXT NOT NULL,
  is_active INTEGER NOT NULL DEFAULT 1,
  position INTEGER NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX lookup_items_by_list ON lookup_items(list_id, position);

-- The job titles offered by the employee editor (fixed ids and creation
-- time, the same on every database).
INSERT INTO lookup_lists (id, code, name, description, is_system, created_at)
VALUES ('00000000-0000-4000-8000-000000000001', 'job_titles', 'Ruoli e mansioni', NULL, 1,
        1767225600000);
INSERT INTO lookup_items (id, list_id, label, is_active, position, created_at)
SELECT t.id, l.id, t.label, 1, t.position, l.created_at
FROM lookup_lists l,
     (SELECT 1 AS position, '00000000-0000-4000-8001-000000000001' AS id, 'Barista' AS label
      UNION ALL SELECT 2, '00000000-0000-4000-8001-000000000002', 'Cameriere di sala'
      UNION ALL SELECT 3, '00000000-0000-4000-8001-000000000003', 'Cuoco'
      UNION ALL SELECT 4, '00000000-0000-4000-8001-000000000004', 'Aiuto cuoco'
      UNION ALL SELECT 5, '00000000-0000-4000-8001-000000000005', 'Pasticcere'
      UNION ALL SELECT 6, '00000000-0000-4000-8001-000000000006', 'Cassiere'
      UNION ALL SELECT 7, '00000000-0000-4000-8001-000000000007', 'Lavapiatti'
      UNION ALL SELECT 8, '00000000-0000-4000-8001-000000000008', 'Magazziniere'
      UNION ALL SELECT 9, '00000000-0000-4000-8001-000000000009', 'Addetto alle pulizie'
      UNION ALL SELECT 10, '00000000-0000-4000-8001-000000000010', 'Responsabile di sala'
      UNION ALL SELECT 11, '00000000-0000-4000-8001-000000000011', 'Responsabile di sede'
      UNION ALL SELECT 12, '00000000-0000-4000-8001-000000000012', 'Impiegato amministrativo') t
WHERE l.code = 'job_titles';
