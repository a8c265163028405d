/*
 * Stores and reads the work areas of a location and decides whether one can be deleted.
 * work_area_in_use counts, for each table listed in kReferences, the rows that still point at the
 * area, and builds an Italian message from those counts. delete_work_area itself deletes by id
 * without that check.
 */
#include "people/work_areas.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace mirtel::people {
namespace {

constexpr const char* kColumns = "id, location_id, code, name, sort_order, is_active";

WorkArea read_work_area(const storage::Statement& row) {
  return {.id = row.text(0),
          .location_id = row.text(1),
          .code = row.text(2),
          .name = row.text(3),
          .sort_order = row.integer(4),
          .is_active = row.boolean(5)};
}

// The records that name a work area. A table that refers to work areas adds
// its row here, so that deleting an area it still uses is refused with a
// message that says why.
struct AreaReference {
  std::string_view count_sql;  // ?1 = the area id
  std::string_view one;        // the text for a count of 1
  std::string_view many;       // the text for other counts, after the number
};

// Each entry's count query takes the area id as ?1; its texts are Italian, like the error built
// from them.
constexpr std::array<AreaReference, 2> kReferences{{
    {"SELECT COUNT(*) FROM employees WHERE work_area_id = ?1", "è l’area abituale di un dipendente",
     "dipendenti la hanno come area abituale"},
    {"SELECT COUNT(*) FROM shifts WHERE work_area_id = ?1", "un turno è pianificato in quest’area",
     "turni sono pianificati in quest’area"},
}};

}  // namespace

std::vector<WorkArea> list_work_areas(storage::Connection& db, const std::string& location_id) {
  // Ordered by sort_order first, then name ignoring case, then id.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM work_areas WHERE location_id = ?1 "
                          "ORDER BY sort_order, lower(name), id");
  query.bind(1, location_id);
  std::vector<WorkArea> areas;
  while (query.step()) areas.push_back(read_work_area(query));
  return areas;
}

std::optional<WorkArea> find_work_area(storage::Connection& db, const std::string& location_id,
                                       const std::string& area_id) {
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM work_areas WHERE id = ?1 AND location_id = ?2");
  query.bind(1, area_id).bind(2, location_id);
  if (!query.step()) return std::nullopt;
  return read_work_area(query);
}

void insert_work_area(storage::Connection& db, const WorkArea& area, Millis now) {
  // ?7 fills both created_at and updated_at.
  db.prepare(
        "INSERT INTO work_areas (id, location_id, code, name, sort_order, is_active, created_at, "
        "updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)")
      .bind(1, area.id)
      .bind(2, area.location_id)
      .bind(3, area.code)
      .bind(4, area.name)
      .bind(5, area.sort_order)
      .bind(6, area.is_active)
      .bind(7, now)
      .execute();
}

void update_work_area(storage::Connection& db, const WorkArea& area, Millis now) {
  // location_id is not changed by the update.
  db.prepare(
        "UPDATE work_areas SET code = ?2, name = ?3, sort_order = ?4, is_active = ?5, "
        "updated_at = ?6 WHERE id = ?1")
      .bind(1, area.id)
      .bind(2, area.code)
      .bind(3, area.name)
      .bind(4, area.sort_order)
      .bind(5, area.is_active)
      .bind(6, now)
      .execute();
}

void delete_work_area(storage::Connection& db, const std::string& area_id) {
  db.prepare("DELETE FROM work_areas WHERE id = ?1").bind(1, area_id).execute();
}

std::optional<std::string> work_area_in_use(storage::Connection& db, const WorkArea& area) {
  std::string reasons;
  for (const auto& reference : kReferences) {
    // One query per reference, each returning a single count row.
    auto query = db.prepare(std::string(reference.count_sql));
    query.bind(1, area.id);
    query.step();
    const auto count = query.integer(0);
    if (count == 0) continue;
    if (!reasons.empty()) reasons += "; ";
    // A count of 1 uses the singular text, and larger counts are written as the number plus the
    // plural text, joined by "; ". With 1 employee and 3 shifts the parenthesis reads: è l’area
    // abituale di un dipendente; 3 turni sono pianificati in quest’area.
    reasons += count == 1 ? std::string(reference.one)
                          : std::to_string(count) + " " + std::string(reference.many);
  }
  // nullopt means no listed table refers to the area; otherwise the message asks the user to
  // deactivate the area instead of deleting it.
  if (reasons.empty()) return std::nullopt;
  return "L’area di lavoro “" + area.name + "” è ancora in uso (" + reasons +
         "): disattivala invece di eliminarla.";
}

// location_id is not included.
nlohmann::json work_area_json(const WorkArea& area) {
  return {{"id", area.id},
          {"code", area.code},
          {"name", area.name},
          {"sortOrder", area.sort_order},
          {"isActive", area.is_active}};
}

}  // namespace mirtel::people
