#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirtel::http {

// Decodes %XX escapes; with form_encoding '+' also stands for a space.
// Malformed escapes give nullopt.
std::optional<std::string> percent_decode(std::string_view text, bool form_encoding = false);

// Splits "/a/b/c" into its raw (still encoded) segments. "/" has none; an
// empty segment ("/a//b", trailing "/") is kept so that it can be refused.
std::vector<std::string_view> split_path(std::string_view path);

// Decoded name/value pairs of a query string; pairs that do not decode are
// dropped.
std::vector<std::pair<std::string, std::string>> parse_query(std::string_view query);

}  // namespace mirtel::http
