#pragma once

#include <chrono>
#include <string>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::demo {

// The company's calendar day of an instant, in its own time zone: near
// midnight the UTC date is another day, and on a Sunday night another week.
std::chrono::sys_days company_today(storage::Connection& db, const std::string& company_id,
                                    Millis now);

// A day as YYYY-MM-DD.
std::string date_text(std::chrono::sys_days day);

}  // namespace mirtel::demo
