/*
 * Converts between millisecond instants and ISO-8601 text. format_instant uses the C library's UTC
 * breakdown. parse_instant checks the text field by field, reuses the calendar-date check and
 * computes the count itself from a civil day number, so neither direction depends on the server's
 * local zone.
 */
#include "common/instant.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "common/text_formats.hpp"

namespace mirtel {

std::string format_instant(Millis instant) {
  Millis seconds = instant / 1000;
  Millis millis = instant % 1000;
  // Division truncates toward zero, so a negative instant would give negative milliseconds. This
  // floors instead: -1 becomes second -1 with millis 999, which is 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                parts.tm_sec, static_cast<int>(millis));
  return text.data();
}

namespace {

// The digits of text[at, at + count) as a number, or -1.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  // Counting years from March puts the leap day at the end of the year. For 1970-01-01 this gives
  // era 4, year of era 369 and day of year 306, which works out to 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

}  // namespace

std::optional<Millis> parse_instant(std::string_view text) {
  // Seventeen characters is the shortest accepted form, "YYYY-MM-DDTHH:MMZ". The fixed positions
  // of 'T' and the first ':' are checked before any digit is read.
  if (text.size() < 17 || text.size() > 40 || text[10] != 'T' || text[13] != ':') {
    return std::nullopt;
  }
  if (!is_calendar_date(text.substr(0, 10))) return std::nullopt;
  const int hour = digits(text, 11, 2);
  const int minute = digits(text, 14, 2);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  std::size_t at = 16;
  int second = 0;
  int millis = 0;
  // Seconds are optional, and a fraction is read only after them, so "09:30.5Z" fails at the zone
  // check.
  if (at < text.size() && text[at] == ':') {
    second = digits(text, at + 1, 2);
    if (second < 0 || second > 59) return std::nullopt;
    at += 3;
    if (at < text.size() && text[at] == '.') {
      std::size_t end = at + 1;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      // One to nine fraction digits are accepted, but only the first three count, padded on the
      // right: ".5" gives 500 ms and ".123456" gives 123.
      if (end == at + 1 || end - at - 1 > 9) return std::nullopt;
      const auto fraction = text.substr(at + 1, std::min<std::size_t>(end - at - 1, 3));
      millis = digits(fraction, 0, fraction.size());
      for (std::size_t i = fraction.size(); i < 3; ++i) millis *= 10;
      at = end;
    }
  }
  Millis offset = 0;
  const auto zone = text.substr(at);
  if (zone == "Z") {
    offset = 0;
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    const int zone_hours = digits(zone, 1, 2);
    const int zone_minutes = digits(zone, 4, 2);
    if (zone_hours < 0 || zone_hours > 23 || zone_minutes < 0 || zone_minutes > 59) {
      return std::nullopt;
    }
    // "+01:00" gives 3,600,000 ms. It is subtracted below, so "10:30+01:00" yields 09:30 UTC.
    offset = (zone_hours * 60 + zone_minutes) * kMinute * (zone[0] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  // is_calendar_date has already accepted the date part, so none of these digit reads returns -1
  // here.
  const auto days = days_from_civil(digits(text, 0, 4), static_cast<unsigned>(digits(text, 5, 2)),
                                    static_cast<unsigned>(digits(text, 8, 2)));
  return days * kDay + hour * kHour + minute * kMinute + second * kSecond + millis - offset;
}

nlohmann::json instant_or_null(const std::optional<Millis>& instant) {
  return instant ? nlohmann::json(format_instant(*instant)) : nlohmann::json(nullptr);
}

}  // namespace mirtel
