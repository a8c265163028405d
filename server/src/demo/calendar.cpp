/*
 * Turns an instant into a company's calendar day, and a calendar day into YYYY-MM-DD text;
 * company_today asks the payments ledger for the day as text and parses it back into a date.
 */
#include "demo/calendar.hpp"

#include <array>
#include <cstdio>

#include "payments/ledger.hpp"

namespace mirtel::demo {

std::chrono::sys_days company_today(storage::Connection& db, const std::string& company_id,
                                    Millis now) {
  const auto text = payments::company_day(db, company_id, now);
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  // Anything other than three parsed numbers falls back to the UTC day of now, so a bad ledger
  // answer yields the UTC date instead of an error.
  if (std::sscanf(text.c_str(), "%d-%u-%u", &year, &month, &day) != 3) {
    return std::chrono::floor<std::chrono::days>(
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(now)));
  }
  return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} /
                               std::chrono::day{day}};
}

std::string date_text(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text.data();
}

}  // namespace mirtel::demo
