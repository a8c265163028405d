#pragma once

#include <optional>
#include <string>

#include "common/clock.hpp"
#include "settings/company_settings.hpp"
#include "storage/connection.hpp"
#include "timeclock/punch_rules.hpp"

namespace mirtel::timeclock {

// A punch as it reaches the server: entered by hand (author, note, event
// type) or from a device (its direction decides the type).
struct PunchInput {
  std::string company_id;
  std::string employee_id;  // an employee of the company, already checked
  std::optional<std::string> store_id;
  std::optional<EventType> type;  // required for manual punches
  Millis at = 0;
  std::string source;  // manual, kiosk or terminal
  std::optional<std::string> device_id;
  std::string direction;  // the device's; empty for manual punches
  std::optional<std::string> author_user_id;
  std::optional<std::string> note;
};

PunchPolicy punch_policy(const settings::CompanySettings& settings);

// Applies the punch to the employee's sessions under the company's policy and
// stores the session and the punch. Refusals throw http::ApiError before
// anything is written.
Session record_punch(storage::Connection& db, const PunchInput& punch, const PunchPolicy& policy,
                     Millis now);

}  // namespace mirtel::timeclock
