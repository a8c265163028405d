#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::people {

// An operational area of a location (bar, hall, kitchen, till…) that shifts
// are assigned to.
struct WorkArea {
  std::string id;
  std::string location_id;
  std::string code;  // upper case
  std::string name;
  std::int64_t sort_order = 0;
  bool is_active = true;
};

// The areas of a location, lower sort order first, then by name.
std::vector<WorkArea> list_work_areas(storage::Connection& db, const std::string& location_id);
std::optional<WorkArea> find_work_area(storage::Connection& db, const std::string& location_id,
                                       const std::string& area_id);
void insert_work_area(storage::Connection& db, const WorkArea& area, Millis now);
void update_work_area(storage::Connection& db, const WorkArea& area, Millis now);
void delete_work_area(storage::Connection& db, const std::string& area_id);

// Why the area cannot be deleted: a sentence naming what still refers to it
// (employees who usually work there, and whatever later records point at
// areas), or nullopt when nothing does.
std::optional<std::string> work_area_in_use(storage::Connection& db, const WorkArea& area);

nlohmann::json work_area_json(const WorkArea& area);

}  // namespace mirtel::people
