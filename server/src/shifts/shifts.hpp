#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::shifts {

// A planned shift of an employee at a location. An end time not after the
// start time means the shift ends the next day (equal times: 24 hours).
struct Shift {
  std::string id;
  std::string company_id;
  std::string location_id;
  std::string employee_id;
  std::string shift_date;  // YYYY-MM-DD, the day the shift starts
  std::string start_time;  // HH:MM or HH:MM:SS
  std::string end_time;
  std::int64_t break_minutes = 0;
  std::optional<std::string> shift_type_id;
  std::string work_area_id;
  std::string work_area_name;  // read with the shift, for display
  std::optional<std::string> notes;
};

// The shifts of a location whose date lies in [from, to], by date, start
// time and creation.
std::vector<Shift> list_shifts(storage::Connection& db, const std::string& company_id,
                               const std::string& location_id, const std::string& from,
                               const std::string& to);
std::optional<Shift> find_shift(storage::Connection& db, const std::string& company_id,
                                const std::string& shift_id);
void insert_shift(storage::Connection& db, const Shift& shift, Millis now);
void update_shift(storage::Connection& db, const Shift& shift, Millis now);
void delete_shift(storage::Connection& db, const std::string& shift_id);

nlohmann::json shift_json(const Shift& shift);

}  // namespace mirtel::shifts
