/*
 * Lists, finds, inserts and serializes the shift types of a location. kColumns fixes the column
 * order that read_shift_type decodes by index, so both queries share one row decoder. Every lookup
 * is scoped by a location id, and the list comes back in a fixed order.
 */
#include "shifts/shift_types.hpp"

#include <nlohmann/json.hpp>

namespace mirtel::shifts {
namespace {

// The order must match the indexes 0 to 9 in read_shift_type.
constexpr const char* kColumns =
    "id, location_id, label, family, slot, is_split, min_minutes, bonus_cents, sort_order, "
    "is_active";

ShiftType read_shift_type(const storage::Statement& row) {
  return {.id = row.text(0),
          .location_id = row.text(1),
          .label = row.text(2),
          .family = row.text(3),
          .slot = row.text(4),
          .is_split = row.boolean(5),
          .min_minutes = row.integer(6),
          .bonus_cents = row.integer(7),
          .sort_order = row.integer(8),
          .is_active = row.boolean(9)};
}

}  // namespace

std::vector<ShiftType> list_shift_types(storage::Connection& db, const std::string& location_id) {
  // Sorted by sort_order, then by label ignoring case, then by id. Ties, such as two types with
  // sort order 0 labelled "Sera" and "sera", still come back in the same order at every call.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM shift_types WHERE location_id = ?1 "
                          "ORDER BY sort_order, lower(label), id");
  query.bind(1, location_id);
  std::vector<ShiftType> types;
  while (query.step()) types.push_back(read_shift_type(query));
  return types;
}

std::optional<ShiftType> find_shift_type(storage::Connection& db, const std::string& location_id,
                                         const std::string& type_id) {
  // Both the id and the location must match, so a type id that belongs to another location is
  // reported as not found.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM shift_types WHERE id = ?1 AND location_id = ?2");
  query.bind(1, type_id).bind(2, location_id);
  if (!query.step()) return std::nullopt;
  return read_shift_type(query);
}

void insert_shift_type(storage::Connection& db, const ShiftType& type, Millis now) {
  // ?11 fills both created_at and updated_at, so a new type starts with the two equal; the id
  // comes from the caller.
  db.prepare(
        "INSERT INTO shift_types (id, location_id, label, family, slot, is_split, min_minutes, "
        "bonus_cents, sort_order, is_active, created_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?11)")
      .bind(1, type.id)
      .bind(2, type.location_id)
      .bind(3, type.label)
      .bind(4, type.family)
      .bind(5, type.slot)
      .bind(6, type.is_split)
      .bind(7, type.min_minutes)
      .bind(8, type.bonus_cents)
      .bind(9, type.sort_order)
      .bind(10, type.is_active)
      .bind(11, now)
      .execute();
}

nlohmann::json shift_type_json(const ShiftType& type) {
  // location_id goes out as "storeId", and sort_order is left out because the list order already
  // follows it.
  return {{"id", type.id},
          {"storeId", type.location_id},
          {"label", type.label},
          {"family", type.family},
          {"slot", type.slot},
          {"isSplit", type.is_split},
          {"minMinutes", type.min_minutes},
          {"bonusCents", type.bonus_cents},
          {"isActive", type.is_active}};
}

}  // namespace mirtel::shifts
