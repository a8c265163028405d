#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <string>

namespace mirtel {

// JSON value of an optional text: the text or null.
inline nlohmann::json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// The records as a JSON array, in their order, each turned into JSON by
// to_json (for a list answer: json_list(list_locations(db, id), location_json)).
// No records make [] (never null).
template <std::ranges::input_range Records, class ToJson>
nlohmann::json json_list(Records&& records, ToJson&& to_json) {
  auto list = nlohmann::json::array();
  for (auto&& record : records) list.push_back(std::invoke(to_json, record));
  return list;
}

}  // namespace mirtel
