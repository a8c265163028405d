#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "people/weekdays.hpp"
#include "storage/connection.hpp"

namespace mirtel::people {

// A reusable shift pattern of a location: a staff shift or a fiscal till
// (cash) shift. An end time not after the start means the shift ends the
// next day.
struct ShiftTemplate {
  std::string id;
  std::string location_id;
  std::string name;
  std::string family = "staff";
  std::string start_time;
  std::string end_time;
  std::int64_t break_minutes = 0;
  WeekdayMask weekdays = 0b11111;  // Monday to Friday
  bool is_active = true;
};

// The templates of a location: staff before cash, each by start time.
std::vector<ShiftTemplate> list_shift_templates(storage::Connection& db,
                                                const std::string& location_id);
std::optional<ShiftTemplate> find_shift_template(storage::Connection& db,
                                                 const std::string& location_id,
                                                 const std::string& template_id);
void insert_shift_template(storage::Connection& db, const ShiftTemplate& shift, Millis now);
void update_shift_template(storage::Connection& db, const ShiftTemplate& shift, Millis now);
void delete_shift_template(storage::Connection& db, const std::string& template_id);

nlohmann::json shift_template_json(const ShiftTemplate& shift);

}  // namespace mirtel::people
