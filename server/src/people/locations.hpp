#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::people {

// A location (shop, warehouse, office) of a company; the API also calls it a
// store. Defaults are those of a new location.
struct Location {
  std::string id;
  std::string company_id;
  std::string code;
  std::string name;
  std::string kind = "store";
  std::optional<std::string> address;
  std::optional<std::string> city;
  std::optional<std::string> postal_code;
  std::optional<std::string> province;
  std::string country = "IT";
  std::string timezone = "Europe/Rome";
  std::optional<std::string> business_day_cutoff;  // none: the company's value
  std::string work_start_time;                     // "" when not set
  std::string work_end_time;
  std::int64_t gettone_cents = 0;
  bool is_active = true;
};

// Every location of the company, active or not, by name.
std::vector<Location> list_locations(storage::Connection& db, const std::string& company_id);
std::optional<Location> find_location(storage::Connection& db, const std::string& company_id,
                                      const std::string& location_id);
// Whether another location of the company has this code.
bool location_code_taken(storage::Connection& db, const Location& location);
void insert_location(storage::Connection& db, const Location& location, Millis now);
void update_location(storage::Connection& db, const Location& location);

nlohmann::json location_json(const Location& location);

}  // namespace mirtel::people
