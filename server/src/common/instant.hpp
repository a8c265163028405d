#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "common/clock.hpp"

namespace mirtel {

// "2025-03-01T09:30:00.000Z"
std::string format_instant(Millis instant);

// JSON value of an optional instant: ISO text or null.
nlohmann::json instant_or_null(const std::optional<Millis>& instant);

}  // namespace mirtel
