#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::shifts {

// A bonus rule of a location: a shift of this type adds bonus_cents to the
// employee's pay. family is "staff" or "cash" (as for shift templates), slot
// "morning" or "evening"; a split type covers a shift broken in two.
struct ShiftType {
  std::string id;
  std::string location_id;
  std::string label;
  std::string family = "staff";
  std::string slot = "morning";
  bool is_split = false;
  std::int64_t min_minutes = 0;
  std::int64_t bonus_cents = 0;
  std::int64_t sort_order = 0;
  bool is_active = true;
};

// The types of a location, active or not, by sort order then label.
std::vector<ShiftType> list_shift_types(storage::Connection& db, const std::string& location_id);
std::optional<ShiftType> find_shift_type(storage::Connection& db, const std::string& location_id,
                                         const std::string& type_id);
void insert_shift_type(storage::Connection& db, const ShiftType& type, Millis now);

nlohmann::json shift_type_json(const ShiftType& type);

}  // namespace mirtel::shifts
