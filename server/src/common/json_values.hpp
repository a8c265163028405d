#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace mirtel {

// JSON value of an optional text: the text or null.
inline nlohmann::json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace mirtel
