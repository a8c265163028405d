/*
 * Stores and reads a company's locations and turns one into API JSON. read_location and kColumns
 * must agree column by column. bind_fields fills the placeholders that the insert and the update
 * share, so both statements keep the same numbering for those fields. Listing and lookup filter by
 * company id; the update matches on the location id alone.
 */
#include "people/locations.hpp"

#include <nlohmann/json.hpp>

#include "common/json_values.hpp"

namespace mirtel::people {
namespace {

// This column order is the index order read_location reads, so adding or moving a column means
// changing both.
constexpr const char* kColumns =
    "id, company_id, code, name, kind, address, city, postal_code, province, country, timezone, "
    "business_day_cutoff, work_start_time, work_end_time, gettone_cents, is_active";

// Optional address parts and business_day_cutoff may be NULL and become nullopt; the other text
// columns are read as plain text.
Location read_location(const storage::Statement& row) {
  return {.id = row.text(0),
          .company_id = row.text(1),
          .code = row.text(2),
          .name = row.text(3),
          .kind = row.text(4),
          .address = row.optional_text(5),
          .city = row.optional_text(6),
          .postal_code = row.optional_text(7),
          .province = row.optional_text(8),
          .country = row.text(9),
          .timezone = row.text(10),
          .business_day_cutoff = row.optional_text(11),
          .work_start_time = row.text(12),
          .work_end_time = row.text(13),
          .gettone_cents = row.integer(14),
          .is_active = row.boolean(15)};
}

// Binds the values ?2 … ?15 shared by the insert and the update.
void bind_fields(storage::Statement& statement, const Location& location) {
  // ?1 and, on insert, ?16 and ?17 are bound by the caller; the update has no ?16, so it never
  // changes company_id.
  statement.bind(2, location.code)
      .bind(3, location.name)
      .bind(4, location.kind)
      .bind(5, location.address)
      .bind(6, location.city)
      .bind(7, location.postal_code)
      .bind(8, location.province)
      .bind(9, location.country)
      .bind(10, location.timezone)
      .bind(11, location.business_day_cutoff)
      .bind(12, location.work_start_time)
      .bind(13, location.work_end_time)
      .bind(14, location.gettone_cents)
      .bind(15, location.is_active);
}

}  // namespace

std::vector<Location> list_locations(storage::Connection& db, const std::string& company_id) {
  // Sorted by name ignoring case, with id breaking ties between equal names.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM locations WHERE company_id = ?1 ORDER BY lower(name), id");
  query.bind(1, company_id);
  std::vector<Location> locations;
  while (query.step()) locations.push_back(read_location(query));
  return locations;
}

std::optional<Location> find_location(storage::Connection& db, const std::string& company_id,
                                      const std::string& location_id) {
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM locations WHERE id = ?1 AND company_id = ?2");
  query.bind(1, location_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  return read_location(query);
}

bool location_code_taken(storage::Connection& db, const Location& location) {
  // Excludes the location's own id, so saving a location unchanged does not report its own code as
  // taken.
  auto query = db.prepare(
      "SELECT EXISTS (SELECT 1 FROM locations WHERE company_id = ?1 AND code = ?2 AND id <> ?3)");
  query.bind(1, location.company_id).bind(2, location.code).bind(3, location.id);
  // EXISTS returns one row in every case, so the step result is not checked.
  query.step();
  return query.boolean(0);
}

void insert_location(storage::Connection& db, const Location& location, Millis now) {
  auto statement = db.prepare(
      "INSERT INTO locations (id, code, name, kind, address, city, postal_code, province, "
      "country, timezone, business_day_cutoff, work_start_time, work_end_time, gettone_cents, "
      "is_active, company_id, created_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
  // created_at is set only here; this code writes no updated_at for locations.
  statement.bind(1, location.id).bind(16, location.company_id).bind(17, now);
  bind_fields(statement, location);
  statement.execute();
}

// Rewrites every editable field from the struct, so a caller changing one field must pass a
// Location that holds the current values of the rest, such as one from find_location.
void update_location(storage::Connection& db, const Location& location) {
  auto statement = db.prepare(
      "UPDATE locations SET code = ?2, name = ?3, kind = ?4, address = ?5, city = ?6, "
      "postal_code = ?7, province = ?8, country = ?9, timezone = ?10, business_day_cutoff = ?11, "
      "work_start_time = ?12, work_end_time = ?13, gettone_cents = ?14, is_active = ?15 "
      "WHERE id = ?1");
  statement.bind(1, location.id);
  bind_fields(statement, location);
  statement.execute();
}

// company_id is left out; optional fields appear as null, and work_start_time and work_end_time as
// strings that may be empty.
nlohmann::json location_json(const Location& location) {
  return {
      {"id", location.id},
      {"code", location.code},
      {"name", location.name},
      {"kind", location.kind},
      {"address", text_or_null(location.address)},
      {"city", text_or_null(location.city)},
      {"postalCode", text_or_null(location.postal_code)},
      {"province", text_or_null(location.province)},
      {"country", location.country},
      {"timezone", location.timezone},
      {"businessDayCutoff", text_or_null(location.business_day_cutoff)},
      {"workStartTime", location.work_start_time},
      {"workEndTime", location.work_end_time},
      {"gettoneCents", location.gettone_cents},
      {"isActive", location.is_active},
  };
}

}  // namespace mirtel::people
