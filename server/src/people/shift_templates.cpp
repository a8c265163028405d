/*
 * Stores and reads the shift templates of one location and converts one into API JSON. kColumns
 * sets the column order that read_shift_template reads. bind_fields fills the placeholders ?2 to
 * ?8 that the insert and the update share. Weekdays are kept as an integer mask and become a day
 * list only in the JSON.
 */
#include "people/shift_templates.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::people {
namespace {

// The order must match the indices in read_shift_template.
constexpr const char* kColumns =
    "id, location_id, name, family, start_time, end_time, break_minutes, weekdays, is_active";

ShiftTemplate read_shift_template(const storage::Statement& row) {
  return {.id = row.text(0),
          .location_id = row.text(1),
          .name = row.text(2),
          .family = row.text(3),
          .start_time = row.text(4),
          .end_time = row.text(5),
          .break_minutes = row.integer(6),
          .weekdays = row.integer(7),
          .is_active = row.boolean(8)};
}

// Binds the values ?2 … ?8 shared by the insert and the update.
void bind_fields(storage::Statement& statement, const ShiftTemplate& shift) {
  statement.bind(2, shift.name)
      .bind(3, shift.family)
      .bind(4, shift.start_time)
      .bind(5, shift.end_time)
      .bind(6, shift.break_minutes)
      .bind(7, shift.weekdays)
      .bind(8, shift.is_active);
}

}  // namespace

std::vector<ShiftTemplate> list_shift_templates(storage::Connection& db,
                                                const std::string& location_id) {
  // family = 'cash' is false for every other family and false sorts first, so staff templates come
  // before cash ones. Within each group the order is start_time compared as text, then name
  // ignoring case, then id.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM shift_templates WHERE location_id = ?1 "
                          "ORDER BY family = 'cash', start_time, lower(name), id");
  query.bind(1, location_id);
  std::vector<ShiftTemplate> templates;
  while (query.step()) templates.push_back(read_shift_template(query));
  return templates;
}

std::optional<ShiftTemplate> find_shift_template(storage::Connection& db,
                                                 const std::string& location_id,
                                                 const std::string& template_id) {
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM shift_templates WHERE id = ?1 AND location_id = ?2");
  query.bind(1, template_id).bind(2, location_id);
  if (!query.step()) return std::nullopt;
  return read_shift_template(query);
}

void insert_shift_template(storage::Connection& db, const ShiftTemplate& shift, Millis now) {
  auto statement = db.prepare(
      "INSERT INTO shift_templates (id, name, family, start_time, end_time, break_minutes, "
      "weekdays, is_active, location_id, created_at, updated_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?10)");
  // ?10 fills both created_at and updated_at.
  statement.bind(1, shift.id).bind(9, shift.location_id).bind(10, now);
  bind_fields(statement, shift);
  statement.execute();
}

void update_shift_template(storage::Connection& db, const ShiftTemplate& shift, Millis now) {
  auto statement = db.prepare(
      "UPDATE shift_templates SET name = ?2, family = ?3, start_time = ?4, end_time = ?5, "
      "break_minutes = ?6, weekdays = ?7, is_active = ?8, updated_at = ?9 WHERE id = ?1");
  // ?9 is updated_at here; location_id and created_at are not touched by the update.
  statement.bind(1, shift.id).bind(9, now);
  bind_fields(statement, shift);
  statement.execute();
}

// Matches on id only, with no location condition.
void delete_shift_template(storage::Connection& db, const std::string& template_id) {
  db.prepare("DELETE FROM shift_templates WHERE id = ?1").bind(1, template_id).execute();
}

// The mask becomes a list of day numbers, so the default 0b11111 (31) is shown as [1, 2, 3, 4, 5];
// location_id is not included.
nlohmann::json shift_template_json(const ShiftTemplate& shift) {
  return {{"id", shift.id},
          {"name", shift.name},
          {"family", shift.family},
          {"startTime", shift.start_time},
          {"endTime", shift.end_time},
          {"breakMinutes", shift.break_minutes},
          {"weekdays", weekdays_of(shift.weekdays)},
          {"isActive", shift.is_active}};
}

}  // namespace mirtel::people
