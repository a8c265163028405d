#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::people {

// An employee of a company as stored. Defaults are those of a new employee.
struct Employee {
  std::string id;
  std::string company_id;
  std::string employee_code;
  std::optional<std::string> inps_code;
  std::string first_name;
  std::string last_name;
  std::optional<std::string> email;
  std::optional<std::string> phone;
  std::optional<std::string> job_title;
  std::optional<std::string> hired_at;      // YYYY-MM-DD
  std::string status = "active";            // active, suspended or archived
  std::optional<std::string> pin_hash;      // salted hash of the time-clock PIN
  std::optional<std::string> user_id;       // the linked app account
  std::optional<std::string> work_area_id;  // the area the employee usually works in
  bool app_access_active = true;            // whether the linked app account may be used
  std::vector<std::string> store_ids;       // assigned locations, in their given order
};

std::optional<Employee> find_employee(storage::Connection& db, const std::string& company_id,
                                      const std::string& employee_id);
// Whether another employee of the company has this code.
bool employee_code_taken(storage::Connection& db, const Employee& employee);
void insert_employee(storage::Connection& db, const Employee& employee, Millis now);
void update_employee(storage::Connection& db, const Employee& employee, Millis now);

// The employees of the company as the API shows them: with the names of
// their locations, whether a PIN is set (never the PIN or its hash) and the
// linked account; by last name, then first name.
nlohmann::json employees_json(storage::Connection& db, const std::string& company_id);
// One of them in the same form.
nlohmann::json employee_json(storage::Connection& db, const std::string& company_id,
                             const std::string& employee_id);

}  // namespace mirtel::people
