#pragma once

#include <string_view>

#include "common/clock.hpp"

namespace mirtel::timeclock {

// The instant at which a calendar day (YYYY-MM-DD, already checked) begins in
// the time zone (an IANA name such as "Europe/Rome"): local midnight, or the
// first instant of the day when midnight does not exist there. An unknown zone
// reads as UTC. later_days moves to a later day (1: the day after).
Millis start_of_local_day(std::string_view date, std::string_view zone, int later_days = 0);

}  // namespace mirtel::timeclock
