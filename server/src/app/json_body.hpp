#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirtel::app {

// The label a form shows for a body key ("lastName" → "Cognome").
struct FieldLabel {
  std::string_view key;
  std::string_view label;
};

// Whether a text field may hold line breaks (notes) or is one line (names,
// codes): control characters other than tab and line feed are refused in a
// single line, others but tab, line feed and carriage return in several.
enum class Lines { kSingle, kMultiple };

// The JSON object of a request body, read field by field with the checks
// every handler needs. A body that is not JSON, not an object, or has a
// field of the wrong type is malformed (400) and names the key; a missing
// required or too long value fails validation (422) and names the field by
// its label when one is given. Lengths are in characters (code points), not
// bytes. An empty body reads as {}.
class JsonBody {
 public:
  static constexpr std::size_t kDefaultMaxText = 10000;

  static JsonBody parse(std::string_view text);

  bool has(std::string_view key) const;
  // Required text; with trim, surrounding white space is removed first and an
  // empty result counts as missing.
  std::string text(std::string_view key, bool trim = false,
                   std::size_t max_length = kDefaultMaxText, Lines lines = Lines::kSingle) const;
  // Absent or null gives nullopt.
  std::optional<std::string> optional_text(std::string_view key,
                                           std::size_t max_length = kDefaultMaxText,
                                           Lines lines = Lines::kSingle) const;
  bool flag(std::string_view key, bool fallback) const;
  // Outside [min, max] fails validation.
  std::optional<std::int64_t> optional_integer(std::string_view key, std::int64_t min,
                                               std::int64_t max) const;
  // Arrays of texts or of integers; absent or null gives nullopt. Longer
  // arrays than max_items fail validation.
  std::optional<std::vector<std::string>> optional_text_array(
      std::string_view key, std::size_t max_items, std::size_t max_length = kDefaultMaxText) const;
  std::optional<std::vector<std::int64_t>> optional_integer_array(std::string_view key,
                                                                  std::size_t max_items,
                                                                  std::int64_t min,
                                                                  std::int64_t max) const;

  const nlohmann::json& value() const { return value_; }

  // From now on refusals of validation name the listed keys by their labels
  // (the table must outlive the body: a static one).
  void name_fields(std::span<const FieldLabel> labels) { labels_ = labels; }
  // The label of the key, or the key itself.
  std::string_view name_of(std::string_view key) const;

 private:
  explicit JsonBody(nlohmann::json value) : value_(std::move(value)) {}
  const nlohmann::json* field(std::string_view key) const;
  const nlohmann::json* array_field(std::string_view key, std::string_view expected,
                                    std::size_t max_items) const;

  nlohmann::json value_;
  std::span<const FieldLabel> labels_;
};

std::string trim(std::string_view text);

// The one check of every text field: at most max_length characters, no
// control characters but those the kind of field allows. Refusals name the
// field.
void check_text(std::string_view key, std::string_view value, std::size_t max_length, Lines lines);

}  // namespace mirtel::app
