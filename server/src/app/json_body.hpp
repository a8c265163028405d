#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // Arrays of texts or of integers; absent or null gives nullopt. Longer
  // arrays than max_items fail validation.
  std::optional<std::vector<std::string>> optional_text_array(
      std::string_view key, std::size_t max_items, std::size_t max_length = kDefaultMaxText) const;
  std::optional<std::vector<std::int64_t>> optional_integer_array(std::string_view key,
                                                                  std::size_t max_items) const;

  const nlohmann::json& value() const { return value_; }

 private:
  explicit JsonBody(nlohmann::json value) : value_(std::move(value)) {}
  const nlohmann::json* field(std::string_view key) const;
  const nlohmann::json* array_field(std::string_view key, std::string_view expected,
                                    std::size_t max_items) const;

  nlohmann::json value_;
};

std::string trim(std::string_view text);

}  // namespace mirtel::app
