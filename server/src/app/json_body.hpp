#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mirtel::app {

// The JSON object of a request body, read field by field with the checks
// every handler needs. A body that is not JSON, not an object, or has a
// field of the wrong type is malformed (400); a missing required or too long
// value fails validation (422). An empty body reads as {}.
class JsonBody {
 public:
  static constexpr std::size_t kDefaultMaxText = 10000;

  static JsonBody parse(std::string_view text);

  bool has(std::string_view key) const;
  // Required text; with trim, surrounding white space is removed first and an
  // empty result counts as missing.
  std::string text(std::string_view key, bool trim = false,
                   std::size_t max_length = kDefaultMaxText) const;
  // Absent or null gives nullopt.
  std::optional<std::string> optional_text(std::string_view key,
                                           std::size_t max_length = kDefaultMaxText) const;
  bool flag(std::string_view key, bool fallback) const;
  std::optional<std::int64_t> optional_integer(std::string_view key) const;

  const nlohmann::json& value() const { return value_; }

 private:
  explicit JsonBody(nlohmann::json value) : value_(std::move(value)) {}
  const nlohmann::json* field(std::string_view key) const;

  nlohmann::json value_;
};

std::string trim(std::string_view text);

}  // namespace mirtel::app
