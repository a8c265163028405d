/*
 * Reads and writes the extended employee profile as one row of employee_profiles. The SQL columns,
 * placeholders and bound values are all built by walking kProfileFields. The field order therefore
 * links each column index and placeholder number to its field, in find_profile and in save_profile
 * alike. Number kinds go through the numbers map and every other kind through texts. touch_profile
 * only stamps updated_at.
 */
#include "people/employee_profiles.hpp"

namespace mirtel::people {
namespace {

// The column list and the assignments of the upsert, from the fixed field
// table (never from a request).
std::string column_list() {
  // Each column is prefixed with ", ". The list is meant to follow a fixed first column, giving
  // "updated_at, birth_date, birth_place, …".
  std::string columns;
  for (const auto& field : kProfileFields) {
    columns += ", ";
    columns += field.column;
  }
  return columns;
}

}  // namespace

// The switch names every enumerator, so a new kind has to be placed on one side or the other here.
bool is_number_kind(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::kMonth:
    case ProfileKind::kYear:
    case ProfileKind::kCount:
    case ProfileKind::kCents:
    case ProfileKind::kMinutes:
      return true;
    case ProfileKind::kText:
    case ProfileKind::kUpperText:
    case ProfileKind::kNotes:
    case ProfileKind::kDate:
      break;
  }
  return false;
}

EmployeeProfile find_profile(storage::Connection& db, const std::string& company_id,
                             const std::string& employee_id) {
  auto query = db.prepare("SELECT updated_at" + column_list() +
                          " FROM employee_profiles WHERE employee_id = ?1 AND company_id = ?2");
  query.bind(1, employee_id).bind(2, company_id);
  EmployeeProfile profile;
  const bool found = query.step();
  // The updated_at column is read only when a row exists, so it stays nullopt for a profile that
  // was never saved.
  if (found) profile.updated_at = query.integer(0);
  // Column 0 is updated_at, so the fields start at 1 in table order.
  int column = 1;
  for (const auto& field : kProfileFields) {
    const std::string key(field.key);
    if (is_number_kind(field.kind)) {
      // Every field key gets an entry, even with no row. Callers can therefore look up any key
      // without checking that it is there.
      profile.numbers[key] = found ? query.optional_integer(column) : std::nullopt;
    } else {
      profile.texts[key] = found ? query.optional_text(column) : std::nullopt;
    }
    ++column;
  }
  return profile;
}

void save_profile(storage::Connection& db, const std::string& company_id,
                  const std::string& employee_id, const EmployeeProfile& profile, Millis now) {
  // Slots 1 to 3 are employee, company and time. The 27 fields take slots ?4 to ?30.
  std::string values = "?1, ?2, ?3";
  std::string updates = "updated_at = excluded.updated_at";
  int index = 4;
  for (const auto& field : kProfileFields) {
    values += ", ?" + std::to_string(index++);
    updates += ", " + std::string(field.column) + " = excluded." + std::string(field.column);
  }
  auto statement = db.prepare("INSERT INTO employee_profiles (employee_id, company_id, updated_at" +
                              column_list() + ") VALUES (" + values +
                              ") ON CONFLICT (employee_id) DO UPDATE SET " + updates);
  statement.bind(1, employee_id).bind(2, company_id).bind(3, now);
  // The same walk as the SQL builder above, so each value lands in its own field's placeholder.
  index = 4;
  for (const auto& field : kProfileFields) {
    if (is_number_kind(field.kind)) {
      const auto found = profile.numbers.find(field.key);
      // A key missing from the map binds null, so saving clears every field the profile does not
      // carry.
      statement.bind(index++, found != profile.numbers.end() ? found->second : std::nullopt);
    } else {
      const auto found = profile.texts.find(field.key);
      statement.bind(index++, found != profile.texts.end() ? found->second : std::nullopt);
    }
  }
  statement.execute();
}

// The insert writes no field columns, and the update changes only updated_at, so stored field
// values are kept.
void touch_profile(storage::Connection& db, const std::string& company_id,
                   const std::string& employee_id, Millis now) {
  db.prepare(
        "INSERT INTO employee_profiles (employee_id, company_id, updated_at) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (employee_id) DO UPDATE SET updated_at = excluded.updated_at")
      .bind(1, employee_id)
      .bind(2, company_id)
      .bind(3, now)
      .execute();
}

}  // namespace mirtel::people
