#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/json_body.hpp"

namespace mirtel::app {

// Reading a create or update body onto a record. Each function changes the
// target only when the body carries the key, so that an update body may hold
// just the fields it changes and a create body starts from the record's
// defaults; the record is validated as a whole afterwards.

// Ranges of integer fields, as wide as their records allow and no wider.
constexpr std::int64_t kMaxMoneyCents = 10'000'000'000'000;  // amounts in cents, either sign
constexpr std::int64_t kMinInt32 = INT32_MIN;                // sort orders and small counts
constexpr std::int64_t kMaxInt32 = INT32_MAX;

// Trimmed text; null reads as "".
void take_text(const JsonBody& body, std::string_view key, std::string& target,
               std::size_t max_length, Lines lines = Lines::kSingle);
// Trimmed text; null or blank reads as no value.
void take_optional_text(const JsonBody& body, std::string_view key,
                        std::optional<std::string>& target, std::size_t max_length,
                        Lines lines = Lines::kSingle);
// null leaves the target as it is.
void take_flag(const JsonBody& body, std::string_view key, bool& target);
// Outside [min, max] fails validation.
void take_integer(const JsonBody& body, std::string_view key, std::int64_t& target,
                  std::int64_t min, std::int64_t max);

// Refuses a time of day that is not HH:MM or HH:MM:SS, naming the field by
// its label on the form.
void check_time_of_day(std::string_view value, std::string_view label);

}  // namespace mirtel::app
