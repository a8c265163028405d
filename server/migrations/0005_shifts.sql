-- The planned shifts of each location and the shift types (bonus rules) of
-- each location. Dates are YYYY-MM-DD text; times of day are HH:MM or
-- HH:MM:SS text; instants are milliseconds since the Unix epoch (UTC).

-- A shift type adds its bonus to the pay of a shift of that type. family is
-- staff or cash, slot morning or evening. No endpoint writes them yet: the
-- demo seeds them and the payroll desk will edit them.
CREATE TABLE shift_types (
  id TEXT PRIMARY KEY,
  location_id TEXT NOT NULL REFERENCES locations(id) ON DELETE CASCADE,
  label TEXT NOT NULL,
  family TEXT NOT NULL,
  slot TEXT NOT NULL,
  is_split INTEGER NOT NULL DEFAULT 0,
  min_minutes INTEGER NOT NULL DEFAULT 0,
  bonus_cents BIGINT NOT NULL DEFAULT 0,
  sort_order INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX shift_types_by_location ON shift_types(location_id, sort_order);

-- An end time not after the start time means the shift ends the next day.
CREATE TABLE shifts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  location_id TEXT NOT NULL REFERENCES locations(id) ON DELETE CASCADE,
  employee_id TEXT NOT NULL REFERENCES employees(id) ON DELETE CASCADE,
  shift_date TEXT NOT NULL,
  start_time TEXT NOT NULL,
  end_time TEXT NOT NULL,
  break_minutes INTEGER NOT NULL DEFAULT 0,
  shift_type_id TEXT REFERENCES shift_types(id) ON DELETE SET NULL,
  work_area_id TEXT NOT NULL REFERENCES work_areas(id),
  notes TEXT,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX shifts_by_location_date ON shifts(location_id, shift_date);
CREATE INDEX shifts_by_employee ON shifts(employee_id);
CREATE INDEX shifts_by_work_area ON shifts(work_area_id);
