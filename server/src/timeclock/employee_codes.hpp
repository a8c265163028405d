#pragma once

#include <optional>
#include <string>

#include "storage/connection.hpp"

namespace mirtel::timeclock {

// An employee as a kiosk or terminal names them: by code within the company.
struct PunchingEmployee {
  std::string id;
  std::optional<std::string> pin_hash;
};

std::optional<PunchingEmployee> find_employee_by_code(storage::Connection& db,
                                                      const std::string& company_id,
                                                      const std::string& employee_code);

}  // namespace mirtel::timeclock
