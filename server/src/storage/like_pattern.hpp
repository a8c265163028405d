#pragma once

#include <string>
#include <string_view>

namespace mirtel::storage {

// The escape character of the LIKE patterns below: write the condition as
// `lower(column) LIKE ?N ESCAPE '!'` (the same text on SQLite and PostgreSQL).
inline constexpr char kLikeEscape = '!';

// A LIKE pattern that matches every value containing the text, the text's own
// wildcards ('%', '_') and escape character taken literally; lower-cased
// (A to Z), so that it meets a lower()'d column.
std::string like_containing(std::string_view text);

}  // namespace mirtel::storage
