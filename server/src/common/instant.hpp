#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"

namespace mirtel {

// "2025-03-01T09:30:00.000Z"
std::string format_instant(Millis instant);

// An ISO-8601 instant with a zone: "2025-03-01T09:30Z", "2025-03-01T09:30:00.000Z",
// "2025-03-01T10:30:00+01:00". nullopt for anything else, a local time without
// zone or a calendar day that does not exist.
std::optional<Millis> parse_instant(std::string_view text);

// JSON value of an optional instant: ISO text or null.
nlohmann::json instant_or_null(const std::optional<Millis>& instant);

}  // namespace mirtel
