/*
 * Copies the fields a JSON body carries onto a record and checks times of day, throwing an
 * unprocessable refusal with the form label for a bad one.
 */
#include "app/body_fields.hpp"

#include "common/text_formats.hpp"
#include "http/api_error.hpp"

namespace mirtel::app {

void take_text(const JsonBody& body, std::string_view key, std::string& target,
               std::size_t max_length, Lines lines) {
  if (!body.has(key)) return;
  // A key that is present but null reads as "", so null clears the text.
  target = trim(body.optional_text(key, max_length, lines).value_or(""));
}

void take_optional_text(const JsonBody& body, std::string_view key,
                        std::optional<std::string>& target, std::size_t max_length, Lines lines) {
  if (!body.has(key)) return;
  auto value = body.optional_text(key, max_length, lines);
  if (value) value = trim(*value);
  // A value that is blank after trimming becomes nullopt, so "  " clears the field.
  target = value && !value->empty() ? std::move(value) : std::nullopt;
}

void take_flag(const JsonBody& body, std::string_view key, bool& target) {
  // The current value is passed as the default, which is how null leaves it unchanged.
  target = body.flag(key, target);
}

void take_integer(const JsonBody& body, std::string_view key, std::int64_t& target,
                  std::int64_t min, std::int64_t max) {
  if (const auto value = body.optional_integer(key, min, max)) target = *value;
}

void check_time_of_day(std::string_view value, std::string_view label) {
  if (!is_time_of_day(value)) {
    throw http::unprocessable("L’orario “" + std::string(label) +
                              "” non è valido: usa il formato HH:MM.");
  }
}

}  // namespace mirtel::app
