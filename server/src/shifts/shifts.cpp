/*
 * Stores and reads planned shifts through prepared statements on a storage::Connection, and turns
 * a Shift into the JSON the API answers with. Every read shares one SELECT that joins the work
 * area, so each Shift carries its area's name, and read_shift maps that SELECT's columns by
 * position. Insert and update share one set of placeholders through bind_fields and differ only in
 * how they bind id, company and timestamps.
 */
#include "shifts/shifts.hpp"

#include <nlohmann/json.hpp>

#include "common/json_values.hpp"

namespace mirtel::shifts {
namespace {

// An inner join, so a shift whose work_area_id has no work_areas row is left out of every list and
// find. The column order here is the index order read_shift relies on.
constexpr const char* kSelect =
    "SELECT s.id, s.company_id, s.location_id, s.employee_id, s.shift_date, s.start_time, "
    "s.end_time, s.break_minutes, s.shift_type_id, s.work_area_id, a.name, s.notes "
    "FROM shifts s JOIN work_areas a ON a.id = s.work_area_id ";

Shift read_shift(const storage::Statement& row) {
  return {.id = row.text(0),
          .company_id = row.text(1),
          .location_id = row.text(2),
          .employee_id = row.text(3),
          .shift_date = row.text(4),
          .start_time = row.text(5),
          .end_time = row.text(6),
          .break_minutes = row.integer(7),
          .shift_type_id = row.optional_text(8),
          .work_area_id = row.text(9),
          .work_area_name = row.text(10),
          .notes = row.optional_text(11)};
}

// Binds the values ?2 … ?9 shared by the insert and the update.
void bind_fields(storage::Statement& statement, const Shift& shift) {
  // The same numbers appear in both the INSERT and the UPDATE text, so each statement needs only
  // its own extra values bound by the caller.
  statement.bind(2, shift.location_id)
      .bind(3, shift.employee_id)
      .bind(4, shift.shift_date)
      .bind(5, shift.start_time)
      .bind(6, shift.end_time)
      .bind(7, shift.break_minutes)
      .bind(8, shift.shift_type_id)
      .bind(9, shift.work_area_id)
      .bind(10, shift.notes);
}

}  // namespace

std::vector<Shift> list_shifts(storage::Connection& db, const std::string& company_id,
                               const std::string& location_id, const std::string& from,
                               const std::string& to) {
  // Dates are YYYY-MM-DD text, so text comparison is date order and both ends are inclusive: from
  // 2024-03-01 to 2024-03-07 yields seven days. The id comes last in the order so that equal times
  // and creation stamps still come out in a fixed order.
  auto query = db.prepare(std::string(kSelect) +
                          "WHERE s.company_id = ?1 AND s.location_id = ?2 AND s.shift_date >= ?3 "
                          "AND s.shift_date <= ?4 "
                          "ORDER BY s.shift_date, s.start_time, s.created_at, s.id");
  query.bind(1, company_id).bind(2, location_id).bind(3, from).bind(4, to);
  std::vector<Shift> shifts;
  while (query.step()) shifts.push_back(read_shift(query));
  return shifts;
}

std::optional<Shift> find_shift(storage::Connection& db, const std::string& company_id,
                                const std::string& shift_id) {
  // Scoped by company, so an id from another company answers nullopt, just like an id that does
  // not exist.
  auto query = db.prepare(std::string(kSelect) + "WHERE s.id = ?1 AND s.company_id = ?2");
  query.bind(1, shift_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  return read_shift(query);
}

void insert_shift(storage::Connection& db, const Shift& shift, Millis now) {
  auto statement = db.prepare(
      "INSERT INTO shifts (id, location_id, employee_id, shift_date, start_time, end_time, "
      "break_minutes, shift_type_id, work_area_id, notes, company_id, created_at, updated_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12)");
  // ?12 appears twice in the INSERT, so a new row gets created_at equal to updated_at.
  statement.bind(1, shift.id).bind(11, shift.company_id).bind(12, now);
  bind_fields(statement, shift);
  statement.execute();
}

void update_shift(storage::Connection& db, const Shift& shift, Millis now) {
  // Matches on id alone and leaves company_id and created_at unchanged; callers confirm the
  // company first, as find_shift does.
  auto statement = db.prepare(
      "UPDATE shifts SET location_id = ?2, employee_id = ?3, shift_date = ?4, start_time = ?5, "
      "end_time = ?6, break_minutes = ?7, shift_type_id = ?8, work_area_id = ?9, notes = ?10, "
      "updated_at = ?11 WHERE id = ?1");
  statement.bind(1, shift.id).bind(11, now);
  bind_fields(statement, shift);
  statement.execute();
}

void delete_shift(storage::Connection& db, const std::string& shift_id) {
  // Matches on id alone, with no company check.
  db.prepare("DELETE FROM shifts WHERE id = ?1").bind(1, shift_id).execute();
}

nlohmann::json shift_json(const Shift& shift) {
  // The location goes out under the key storeId; optional fields go out as JSON null when they
  // hold no value.
  return {{"id", shift.id},
          {"storeId", shift.location_id},
          {"employeeId", shift.employee_id},
          {"shiftDate", shift.shift_date},
          {"startTime", shift.start_time},
          {"endTime", shift.end_time},
          {"breakMinutes", shift.break_minutes},
          {"shiftTypeId", text_or_null(shift.shift_type_id)},
          {"workAreaId", shift.work_area_id},
          {"workAreaName", shift.work_area_name},
          {"notes", text_or_null(shift.notes)}};
}

}  // namespace mirtel::shifts
