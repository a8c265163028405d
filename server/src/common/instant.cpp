#include "common/instant.hpp"

#include <array>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace mirtel {

std::string format_instant(Millis instant) {
  Millis seconds = instant / 1000;
  Millis millis = instant % 1000;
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

nlohmann::json instant_or_null(const std::optional<Millis>& instant) {
  return instant ? nlohmann::json(format_instant(*instant)) : nlohmann::json(nullptr);
}

}  // namespace mirtel
