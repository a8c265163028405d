/*
 * Builds the calendar date from fixed character positions of YYYY-MM-DD, adds later_days, and asks
 * the tz library for the first instant of that local day. When the zone cannot be found or the
 * conversion throws, the UTC midnight of the same day is returned instead.
 */
#include "timeclock/local_days.hpp"

#include <date/date.h>
#include <date/tz.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <string>

namespace mirtel::timeclock {
namespace {

int number(std::string_view text) {
  int value = 0;
  // A parse failure leaves value at 0; the date is expected to be checked beforehand.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

Millis start_of_local_day(std::string_view date, std::string_view zone, int later_days) {
  const date::year_month_day day{date::year{number(date.substr(0, 4))},
                                 date::month{static_cast<unsigned>(number(date.substr(5, 2)))},
                                 date::day{static_cast<unsigned>(number(date.substr(8, 2)))}};
  // Day arithmetic carries over month and year ends: the last day of a month plus 1 is the first
  // of the next.
  const date::local_days local = date::local_days{day} + date::days{later_days};
  // Computed before the try, reading the local day as if it were UTC, so the fallback is ready if
  // the zone fails.
  const auto utc_midnight = std::chrono::duration_cast<std::chrono::milliseconds>(
                                date::sys_days{local.time_since_epoch()}.time_since_epoch())
                                .count();
  try {
    const auto* time_zone = date::locate_zone(std::string(zone));
    // A midnight skipped by a clock change: the day starts at the change.
    const auto start = time_zone->to_sys(local, date::choose::earliest);
    return std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count();
  } catch (const std::exception&) {
    return utc_midnight;
  }
}

}  // namespace mirtel::timeclock
