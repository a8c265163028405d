/*
 * Reads a request body as a JSON object and turns its fields into checked C++ values, throwing 400
 * for malformed input and 422 for values that break a limit. Every typed getter first goes through
 * field(), which treats a missing key and a JSON null alike, then checks the JSON type, then the
 * limits through check_text or integer_value. Refusals of limits name the field by the label set
 * with name_fields, while type errors from wrong_type name the raw key.
 */
#include "app/json_body.hpp"

#include <cstdint>

#include "common/text_formats.hpp"
#include "http/api_error.hpp"

namespace mirtel::app {
namespace {

// Wraps the key in typographic double quotes for messages, so name becomes “name”.
std::string quoted(std::string_view key) { return "“" + std::string(key) + "”"; }

// Always throws, and [[noreturn]] lets callers use it as the failing branch of a type check with
// nothing after it.
[[noreturn]] void wrong_type(std::string_view key, std::string_view expected) {
  throw http::bad_request("Richiesta non valida: il campo " + quoted(key) + " deve essere " +
                          std::string(expected) + ".");
}

// A JSON integer as int64 within [min, max]; one beyond the range fails
// validation instead of wrapping around or being stored out of range.
std::int64_t integer_value(std::string_view name, const nlohmann::json& value, std::int64_t min,
                           std::int64_t max) {
  // A uint64 above INT64_MAX would turn negative under get<int64_t>, so 2^63 would read as
  // INT64_MIN and could pass the range test; testing it first refuses it.
  const bool above_int64 = value.is_number_unsigned() &&
                           value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
  // The short-circuit keeps the int64 reads from running on a too-large unsigned value. With min 0
  // and max 100, the value 150 fails and the message gives the range from 0 to 100.
  if (above_int64 || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max) {
    throw http::unprocessable("Il campo " + quoted(name) + " è fuori intervallo (da " +
                              std::to_string(min) + " a " + std::to_string(max) + ").");
  }
  return value.get<std::int64_t>();
}

}  // namespace

// Length is counted in code points, so "caffè" counts 5 although it is 6 bytes. Multi-line fields
// pass true so their line breaks are not refused.
void check_text(std::string_view key, std::string_view value, std::size_t max_length, Lines lines) {
  if (utf8_length(value) > max_length) {
    throw http::unprocessable("Il campo " + quoted(key) + " è troppo lungo.");
  }
  if (has_control_character(value, lines == Lines::kMultiple)) {
    throw http::unprocessable("Il campo " + quoted(key) + " contiene caratteri non ammessi.");
  }
}

// Strips only these six ASCII white-space characters. An empty or all-blank input gives an empty
// string.
std::string trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  // last - first + 1 is the inclusive length: for "  ab " first is 2 and last is 3, giving "ab".
  return std::string(text.substr(first, last - first + 1));
}

JsonBody JsonBody::parse(std::string_view text) {
  // An empty or blank body reads as {}, so a request without a body sees every field as absent
  // instead of failing to parse.
  if (trim(text).empty()) return JsonBody(nlohmann::json::object());
  // With exceptions off, bad JSON yields a discarded value instead of a parse exception, and is
  // turned into the 400 below.
  auto value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded())
    throw http::bad_request("Richiesta non valida: il corpo non è JSON valido.");
  if (!value.is_object())
    throw http::bad_request("Richiesta non valida: il corpo deve essere un oggetto JSON.");
  return JsonBody(std::move(value));
}

const nlohmann::json* JsonBody::field(std::string_view key) const {
  const auto found = value_.find(key);
  // A present null counts as absent, so optional getters give nullopt or the fallback and required
  // ones refuse it as missing.
  if (found == value_.end() || found->is_null()) return nullptr;
  return &*found;
}

// Unlike field(), this counts a key holding null as present, telling "sent as null" apart from
// "not sent".
bool JsonBody::has(std::string_view key) const { return value_.contains(key); }

std::string_view JsonBody::name_of(std::string_view key) const {
  // Linear scan; the first entry with the key wins.
  for (const auto& field : labels_) {
    if (field.key == key) return field.label;
  }
  return key;
}

std::string JsonBody::text(std::string_view key, bool trim_value, std::size_t max_length,
                           Lines lines) const {
  // Length and characters are checked before trimming, so surrounding spaces count towards
  // max_length.
  auto value = optional_text(key, max_length, lines);
  if (value && trim_value) value = trim(*value);
  // Without trim an empty string is accepted; with trim a blank value is refused as missing.
  if (!value || (trim_value && value->empty())) {
    throw http::unprocessable("Il campo " + quoted(name_of(key)) + " è obbligatorio.");
  }
  return std::move(*value);
}

std::optional<std::string> JsonBody::optional_text(std::string_view key, std::size_t max_length,
                                                   Lines lines) const {
  const auto* value = field(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) wrong_type(key, "un testo");
  auto result = value->get<std::string>();
  check_text(name_of(key), result, max_length, lines);
  return result;
}

bool JsonBody::flag(std::string_view key, bool fallback) const {
  const auto* value = field(key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) wrong_type(key, "vero o falso");
  return value->get<bool>();
}

std::optional<std::int64_t> JsonBody::optional_integer(std::string_view key, std::int64_t min,
                                                       std::int64_t max) const {
  const auto* value = field(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number_integer()) wrong_type(key, "un numero intero");
  return integer_value(name_of(key), *value, min, max);
}

const nlohmann::json* JsonBody::array_field(std::string_view key, std::string_view expected,
                                            std::size_t max_items) const {
  const auto* value = field(key);
  if (value == nullptr) return nullptr;
  if (!value->is_array()) wrong_type(key, expected);
  // The size is checked before any element is read, so an oversized array is refused without
  // converting its items.
  if (value->size() > max_items)
    throw http::unprocessable("Il campo " + quoted(name_of(key)) + " ha troppi elementi.");
  return value;
}

std::optional<std::vector<std::string>> JsonBody::optional_text_array(
    std::string_view key, std::size_t max_items, std::size_t max_length) const {
  const auto* value = array_field(key, "un elenco di testi", max_items);
  if (value == nullptr) return std::nullopt;
  std::vector<std::string> items;
  items.reserve(value->size());
  for (const auto& item : *value) {
    // One element of the wrong type refuses the whole array.
    if (!item.is_string()) wrong_type(key, "un elenco di testi");
    items.push_back(item.get<std::string>());
    // Array elements are always checked as single-line text.
    check_text(name_of(key), items.back(), max_length, Lines::kSingle);
  }
  return items;
}

std::optional<std::vector<std::int64_t>> JsonBody::optional_integer_array(std::string_view key,
                                                                          std::size_t max_items,
                                                                          std::int64_t min,
                                                                          std::int64_t max) const {
  const auto* value = array_field(key, "un elenco di numeri interi", max_items);
  if (value == nullptr) return std::nullopt;
  std::vector<std::int64_t> items;
  items.reserve(value->size());
  for (const auto& item : *value) {
    if (!item.is_number_integer()) wrong_type(key, "un elenco di numeri interi");
    // Each element gets the same range check as a single integer.
    items.push_back(integer_value(name_of(key), item, min, max));
  }
  return items;
}

}  // namespace mirtel::app
