/*
 * Converts between method tokens and the Method enum through one table, so both directions use the
 * same spellings.
 */
#include "http/method.hpp"

#include <array>
#include <utility>

namespace mirtel::http {
namespace {

constexpr std::array<std::pair<std::string_view, Method>, 7> kMethods{{
    {"GET", Method::kGet},
    {"HEAD", Method::kHead},
    {"POST", Method::kPost},
    {"PUT", Method::kPut},
    {"PATCH", Method::kPatch},
    {"DELETE", Method::kDelete},
    {"OPTIONS", Method::kOptions},
}};

}  // namespace

Method method_from_string(std::string_view text) {
  for (const auto& [name, method] : kMethods) {
    // Case-sensitive, so "get" gives kOther.
    if (name == text) return method;
  }
  return Method::kOther;
}

std::string_view to_string(Method method) {
  for (const auto& [name, value] : kMethods) {
    if (value == method) return name;
  }
  // kOther is not in the table and prints as "OTHER".
  return "OTHER";
}

}  // namespace mirtel::http
