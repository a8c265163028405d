#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"

// Pieces of a JSON answer written straight into its text, for long lists whose
// answer would otherwise be built as a JSON tree first. Each piece comes out
// exactly as nlohmann::json would dump it.
namespace mirtel::json_text {

// What happens to characters beyond ASCII in texts.
enum class NonAscii {
  kAsIs,     // copied as UTF-8
  kEscaped,  // written as \uXXXX, so the whole answer is ASCII
};

// Whether the text goes into a JSON string as it is (printable ASCII, no quote
// or backslash).
bool is_plain_text(std::string_view text);
// A JSON string; invalid UTF-8 becomes U+FFFD.
void append_text(std::string& out, std::string_view text, NonAscii non_ascii = NonAscii::kAsIs);
// The string, or null.
void append_optional_text(std::string& out, const std::optional<std::string>& text,
                          NonAscii non_ascii = NonAscii::kAsIs);
void append_integer(std::string& out, std::int64_t value);
// The number, or null.
void append_optional_integer(std::string& out, const std::optional<std::int64_t>& value);
// "YYYY-MM-DDTHH:MM:SS.mmmZ" as format_instant writes it.
void append_instant(std::string& out, Millis instant);
// The instant, or null.
void append_optional_instant(std::string& out, const std::optional<Millis>& instant);

}  // namespace mirtel::json_text
